// Listing text: "$" and upper-case hex values, comma separated, lines ended by CR LF.
// Values are taken from the source in bulk and a line is formatted in one go into a buffer that
// goes to the sink when full. Text that comes before a value (a line's start, a section's labels)
// is formatted before that value is asked for, and a source that fails has the buffer sent on
// first, so the sink holds exactly the text up to the value that could not be had.
#include "core/listing_writer.hpp"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "core/hex_digits.hpp"

namespace plenthor::core {
namespace {


// Values asked of the source at a time, and the text gathered before the sink gets it.
constexpr std::size_t kValuesPerRequest = 8192;
constexpr std::size_t kTextBufferBytes = 64 * 1024;
// The most text one line takes without labels: 32 words of 6 characters and the short pieces.
constexpr std::size_t kLineRoom = 256;

// A short piece of fixed text, padded so that it is always copied as one 16-byte block.
struct Piece {
  std::array<char, 16> text;
  std::size_t size;
};

constexpr Piece MakePiece(std::string_view text) {
  Piece piece{{}, text.size()};
  for (std::size_t i = 0; i < text.size(); ++i) piece.text[i] = text[i];
  return piece;
}

constexpr Piece kNothing = MakePiece("");
constexpr Piece kLineEnd = MakePiece("\r\n");
constexpr Piece kBytePrefix = MakePiece("  .db ");
constexpr Piece kWordPrefix = MakePiece("  .dw ");
constexpr Piece kDataLineStart = MakePiece("\r\n  .db ");

// "$XX," for every byte value.
constexpr auto kByteTexts = [] {
  std::array<std::array<char, 4>, 256> texts{};
  for (std::size_t value = 0; value < texts.size(); ++value) {
    texts[value] = {'$', kUpperHexDigits[value >> 4], kUpperHexDigits[value & 0xF], ','};
  }
  return texts;
}();

char* PutByte(char* at, std::uint8_t value) {
  std::memcpy(at, kByteTexts[value].data(), 4);
  return at + 4;
}

// "$XXXX," for a word: the high byte's digits, then the low byte's.
char* PutWord(char* at, std::uint16_t value) {
  std::memcpy(at, kByteTexts[value >> 8].data(), 4);
  std::memcpy(at + 3, kByteTexts[value & 0xFF].data() + 1, 3);
  return at + 6;
}

char* Put(char* at, const Piece& piece) {
  std::memcpy(at, piece.text.data(), piece.text.size());
  return at + piece.size;
}

// Listing text gathered in a fixed buffer and handed to the sink a buffer at a time.
class TextBuffer {
 public:
  explicit TextBuffer(TextSink& sink) : sink_(sink), buffer_(new char[kTextBufferBytes]) {}

  // Where up to kLineRoom more characters go; Commit says where they end.
  char* Room() {
    if (kTextBufferBytes - used_ < kLineRoom) Flush();
    return buffer_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  void Append(const Piece& piece) { Commit(Put(Room(), piece)); }
  // Text of any length, a label as long as it may be included.
  void Append(std::string_view text) {
    if (text.size() > kLineRoom) {
      Flush();
      sink_.Write(text);
      return;
    }
    char* at = Room();
    std::memcpy(at, text.data(), text.size());
    Commit(at + text.size());
  }

  void Flush() {
    if (used_ != 0) sink_.Write(std::string_view(buffer_.get(), used_));
    used_ = 0;
  }

 private:
  TextSink& sink_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// The values on hand from a source, asked for again when used up. A source that fails gets the
// text so far sent to the sink before its failure goes on.
template <typename Value, typename Source, std::size_t (Source::*kNext)(std::span<Value>)>
class ValueQueue {
 public:
  ValueQueue(Source& source, std::uint64_t count, TextBuffer& text) : source_(source), left_(count), text_(text) {}

  std::size_t OnHand() const { return end_ - next_; }
  // Takes `count` values that are on hand.
  const Value* Take(std::size_t count) {
    const Value* taken = values_.data() + next_;
    next_ += count;
    return taken;
  }
  Value TakeOne() {
    if (next_ == end_) Refill();
    return values_[next_++];
  }

 private:
  void Refill() {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(values_.size(), left_));
    std::size_t got = 0;
    try {
      got = (source_.*kNext)(std::span<Value>(values_.data(), wanted));
    } catch (...) {
      text_.Flush();
      throw;
    }
    if (got == 0 || got > wanted) throw std::logic_error("a listing source gave no values or too many");
    left_ -= got;
    next_ = 0;
    end_ = got;
  }

  Source& source_;
  std::uint64_t left_;  // values not yet asked for
  TextBuffer& text_;
  std::array<Value, kValuesPerRequest> values_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

using ByteQueue = ValueQueue<std::uint8_t, ByteSource, &ByteSource::NextBytes>;
using WordQueue = ValueQueue<std::uint16_t, WordSource, &WordSource::NextWords>;

// One line: `start`, `count` values comma separated, `end`. With all its values on hand the line
// is formatted in one go, each value with a comma and the last comma then taken back; otherwise
// `start` and each value with its comma go into the buffer before the source is asked again.
template <typename Queue, auto kPut>
void WriteLine(TextBuffer& text, Queue& values, const Piece& start, std::size_t count, const Piece& end) {
  if (values.OnHand() >= count) {
    char* at = Put(text.Room(), start);
    const auto* value = values.Take(count);
    // Four at a time, so the loop is unrolled whatever the optimiser's settings.
    for (; count >= 4; count -= 4, value += 4) at = kPut(kPut(kPut(kPut(at, value[0]), value[1]), value[2]), value[3]);
    for (; count > 0; --count) at = kPut(at, *value++);
    text.Commit(Put(at - 1, end));
    return;
  }
  text.Append(start);
  for (std::size_t i = 1; i < count; ++i) {
    const auto value = values.TakeOne();
    text.Commit(kPut(text.Room(), value));
  }
  const auto last = values.TakeOne();
  text.Commit(Put(kPut(text.Room(), last) - 1, end));
}

// The label line of a section: `label`, then `before`, the section number and `after`.
void WriteSectionLabel(TextBuffer& text, std::string_view label, std::string_view before, std::uint64_t line,
                       std::string_view after) {
  text.Append(label);
  char* at = text.Room();
  std::memcpy(at, before.data(), before.size());
  at = std::to_chars(at + before.size(), at + kLineRoom, line / kLinesPerSection).ptr;
  std::memcpy(at, after.data(), after.size());
  text.Commit(at + after.size());
}

}  // namespace

void WriteDataListing(TextSink& out, std::string_view label, DataListingKind kind, ByteSource& source,
                      std::uint64_t byte_count) {
  TextBuffer text(out);
  text.Append(kLineEnd);
  text.Append(label);
  text.Append(DataStartSuffix(kind));
  text.Append(kLineEnd);
  ByteQueue values(source, byte_count, text);
  for (std::uint64_t done = 0; done < byte_count; done += kDataValuesPerLine) {
    const auto line_values = static_cast<std::size_t>(std::min<std::uint64_t>(kDataValuesPerLine, byte_count - done));
    WriteLine<ByteQueue, PutByte>(text, values, kDataLineStart, line_values, kNothing);
  }
  text.Append(kLineEnd);
  text.Append(label);
  text.Append(DataEndSuffix(kind));
  text.Flush();
}

void WriteSectionListing(TextSink& out, std::string_view label, ByteSource& source, std::uint64_t byte_count) {
  const std::uint64_t line_count = byte_count / kSectionValuesPerLine;
  TextBuffer text(out);
  ByteQueue values(source, line_count * kSectionValuesPerLine, text);
  for (std::uint64_t n = 0; n < line_count; ++n) {
    if (n % kLinesPerSection == 0) {
      text.Append(kLineEnd);
      WriteSectionLabel(text, label, "_Map_", n, ":\r\n\r\n");
    }
    WriteLine<ByteQueue, PutByte>(text, values, kBytePrefix, kSectionValuesPerLine, kLineEnd);
    if (n % kLinesPerSection == kLinesPerSection - 1) WriteSectionLabel(text, label, "Map_", n, "_End:\r\n\r\n");
  }
  text.Flush();
}

void WriteWordListing(TextSink& out, WordSource& source, std::uint64_t word_count) {
  const std::uint64_t line_count = word_count / kWordValuesPerLine;
  TextBuffer text(out);
  WordQueue values(source, line_count * kWordValuesPerLine, text);
  for (std::uint64_t n = 0; n < line_count; ++n) {
    WriteLine<WordQueue, PutWord>(text, values, kWordPrefix, kWordValuesPerLine, kLineEnd);
  }
  text.Flush();
}

}  // namespace plenthor::core
