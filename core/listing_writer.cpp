// Listing text: values in the syntax's notation, comma separated, in the same layout for every syntax.
// Values are taken from the source in bulk and a line is formatted in one go into a buffer that
// goes to the sink when full. Text that comes before a value (a line's start, a section's labels)
// is formatted before that value is asked for, and a source that fails has the buffer sent on
// first, so the sink holds exactly the text up to the value that could not be had.
#include "core/listing_writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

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
  if (text.size() > Piece{}.text.size()) throw std::logic_error("a listing piece longer than 16 characters");
  Piece piece{{}, text.size()};
  for (std::size_t i = 0; i < text.size(); ++i) piece.text[i] = text[i];
  return piece;
}

constexpr Piece kNothing = MakePiece("");
constexpr Piece kWordLineEnd = MakePiece("\r\n");
constexpr Piece kWordPrefix = MakePiece("  .dw ");

// "$XX," for every byte value: the word listing's digits.
constexpr auto kDollarByteTexts = [] {
  std::array<std::array<char, 4>, 256> texts{};
  for (std::size_t value = 0; value < texts.size(); ++value) {
    texts[value] = {'$', kUpperHexDigits[value >> 4], kUpperHexDigits[value & 0xF], ','};
  }
  return texts;
}();

// "$XXXX," for a word: the high byte's digits, then the low byte's.
char* PutWord(char* at, std::uint16_t value) {
  std::memcpy(at, kDollarByteTexts[value >> 8].data(), 4);
  std::memcpy(at + 3, kDollarByteTexts[value & 0xFF].data() + 1, 3);
  return at + 6;
}

// Every byte value in a notation, with its comma after it, each in an 8-byte block.
class ByteTexts {
 public:
  explicit ByteTexts(const ListingNotation& notation)
      : size_(notation.value_before.size() + 2 + notation.value_after.size() + 1) {
    if (size_ > texts_[0].size()) throw std::logic_error("a listing value longer than 8 characters");
    for (std::size_t value = 0; value < texts_.size(); ++value) {
      char* at = texts_[value].data();
      at = std::copy(notation.value_before.begin(), notation.value_before.end(), at);
      *at++ = kUpperHexDigits[value >> 4];
      *at++ = kUpperHexDigits[value & 0xF];
      at = std::copy(notation.value_after.begin(), notation.value_after.end(), at);
      *at = ',';
    }
  }
  const char* Text(std::uint8_t value) const { return texts_[value].data(); }
  std::size_t size() const { return size_; }

 private:
  std::array<std::array<char, 8>, 256> texts_{};
  std::size_t size_;
};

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
    // An empty text may have no bytes behind it at all, and copying from none is undefined.
    if (text.empty()) return;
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

// One line: `start`, `count` values each with its comma, the last comma taken back unless
// `keep_last_comma`, then `end`. With all its values on hand the line is formatted in one go;
// otherwise `start` and each value go into the buffer before the source is asked again.
template <typename Queue, typename PutValue>
void WriteLine(TextBuffer& text, Queue& values, const Piece& start, std::size_t count, const Piece& end,
               const PutValue& put, bool keep_last_comma) {
  const std::ptrdiff_t taken_back = keep_last_comma ? 0 : 1;
  if (values.OnHand() >= count) {
    char* at = Put(text.Room(), start);
    const auto* value = values.Take(count);
    // Four at a time, so the loop is unrolled whatever the optimiser's settings.
    for (; count >= 4; count -= 4, value += 4) at = put(put(put(put(at, value[0]), value[1]), value[2]), value[3]);
    for (; count > 0; --count) at = put(at, *value++);
    text.Commit(Put(at - taken_back, end));
    return;
  }
  text.Append(start);
  for (std::size_t i = 1; i < count; ++i) {
    const auto value = values.TakeOne();
    text.Commit(put(text.Room(), value));
  }
  const auto last = values.TakeOne();
  text.Commit(Put(put(text.Room(), last) - taken_back, end));
}

// A label line: `before`, `label`, `name`, `after`, then `line_end`.
void WriteLabelLine(TextBuffer& text, const ListingNotation& notation, bool start, std::string_view label,
                    std::string_view name, std::string_view line_end) {
  text.Append(start ? notation.start_before : notation.end_before);
  text.Append(label);
  text.Append(name);
  text.Append(start ? notation.start_after : notation.end_after);
  text.Append(line_end);
}

// A section label's name: `before`, the section number in decimal, `after`.
class SectionName {
 public:
  SectionName(std::string_view before, std::uint64_t section, std::string_view after) {
    char* at = std::copy(before.begin(), before.end(), text_.data());
    at = std::to_chars(at, text_.data() + text_.size(), section).ptr;
    size_ = static_cast<std::size_t>(std::copy(after.begin(), after.end(), at) - text_.data());
  }
  operator std::string_view() const { return {text_.data(), size_}; }

 private:
  std::array<char, 48> text_{};  // the longest piece around the number is 5 characters, the number 20
  std::size_t size_;
};

// The notation's prologue, or the line that opens the form's section in its place. `label` and
// `start_name` make the listing's start label, which names its own section where the notation
// wants one.
void WritePrologue(TextBuffer& text, const ListingNotation& notation, const ListingForm& form, std::string_view label,
                   std::string_view start_name) {
  if (!form.section.empty()) {
    if (notation.section_before.empty()) throw std::logic_error("a section in a notation that has none");
    text.Append(notation.section_before);
    text.Append(form.section);
    if (notation.section_per_listing) {
      text.Append("_");
      text.Append(label);
      text.Append(start_name);
    }
    text.Append(notation.section_after);
    text.Append(notation.line_end);
    return;
  }
  if (notation.prologue.empty()) return;
  text.Append(notation.prologue);
  text.Append(notation.line_end);
}

// The line that closes the form's section, in a notation that writes one.
void WriteSectionEnd(TextBuffer& text, const ListingNotation& notation, const ListingForm& form) {
  if (form.section.empty() || notation.section_end.empty()) return;
  text.Append(notation.section_end);
  text.Append(notation.line_end);
}

// Writes one value of a byte listing: its 8-byte block, then steps over its characters. Values of
// 4 and 5 characters, those of every syntax, step by a constant, which keeps the line loop as fast
// as one written for a single notation.
template <std::size_t kSize>
struct PutByte {
  const ByteTexts& texts;
  char* operator()(char* at, std::uint8_t value) const {
    std::memcpy(at, texts.Text(value), 8);
    return at + (kSize != 0 ? kSize : texts.size());
  }
};

template <typename Body>
void WithPutByte(const ByteTexts& texts, const Body& body) {
  switch (texts.size()) {
    case 4:
      return body(PutByte<4>{texts});
    case 5:
      return body(PutByte<5>{texts});
    default:
      return body(PutByte<0>{texts});
  }
}

}  // namespace

void WriteDataListing(TextSink& out, std::string_view label, DataListingKind kind, ByteSource& source,
                      std::uint64_t byte_count, const ListingForm& form) {
  const ListingNotation& notation = NotationOf(form.syntax);
  const ByteTexts texts(notation);
  const Piece line_end = MakePiece(notation.line_end);
  const Piece line_start = MakePiece(std::string(notation.line_end) + std::string(notation.values_start));
  TextBuffer text(out);
  WritePrologue(text, notation, form, label, DataStartName(kind));
  text.Append(line_end);
  WriteLabelLine(text, notation, true, label, DataStartName(kind), notation.line_end);
  ByteQueue values(source, byte_count, text);
  WithPutByte(texts, [&](const auto& put) {
    for (std::uint64_t done = 0; done < byte_count; done += kDataValuesPerLine) {
      const auto line_values =
          static_cast<std::size_t>(std::min<std::uint64_t>(kDataValuesPerLine, byte_count - done));
      WriteLine(text, values, line_start, line_values, kNothing, put, notation.comma_after_last_value);
    }
  });
  text.Append(line_end);
  // Only the tile and map listings keep their original open last line, and a section's end needs a
  // line of its own.
  const bool ends_last_line = notation.ends_last_line || kind == DataListingKind::Palette || !form.section.empty();
  WriteLabelLine(text, notation, false, label, DataEndName(kind), ends_last_line ? notation.line_end : std::string_view());
  WriteSectionEnd(text, notation, form);
  text.Flush();
}

void WriteSectionListing(TextSink& out, std::string_view label, ByteSource& source, std::uint64_t byte_count,
                         const ListingForm& form) {
  const ListingNotation& notation = NotationOf(form.syntax);
  const ByteTexts texts(notation);
  const Piece line_end = MakePiece(notation.line_end);
  const Piece line_start = MakePiece(notation.values_start);
  const std::uint64_t line_count = byte_count / kSectionValuesPerLine;
  TextBuffer text(out);
  WritePrologue(text, notation, form, label, kSectionListingName);
  ByteQueue values(source, line_count * kSectionValuesPerLine, text);
  WithPutByte(texts, [&](const auto& put) {
    for (std::uint64_t n = 0; n < line_count; ++n) {
      const std::uint64_t section = n / kLinesPerSection;
      if (n % kLinesPerSection == 0) {
        text.Append(line_end);
        WriteLabelLine(text, notation, true, label, SectionName(kSectionLabel.start_before, section, ""),
                       notation.line_end);
        text.Append(line_end);
      }
      WriteLine(text, values, line_start, kSectionValuesPerLine, line_end, put, notation.comma_after_last_value);
      if (n % kLinesPerSection == kLinesPerSection - 1) {
        WriteLabelLine(text, notation, false, label,
                       SectionName(kSectionLabel.end_before, section, kSectionLabel.end_after), notation.line_end);
        text.Append(line_end);
      }
    }
  });
  if (line_count % kLinesPerSection != 0 && !notation.open_section_end.empty()) {
    text.Append(notation.open_section_end);
    text.Append(line_end);
  }
  WriteSectionEnd(text, notation, form);
  text.Flush();
}

void WriteWordListing(TextSink& out, WordSource& source, std::uint64_t word_count) {
  const std::uint64_t line_count = word_count / kWordValuesPerLine;
  TextBuffer text(out);
  WordQueue values(source, line_count * kWordValuesPerLine, text);
  for (std::uint64_t n = 0; n < line_count; ++n) {
    WriteLine(text, values, kWordPrefix, kWordValuesPerLine, kWordLineEnd, PutWord, false);
  }
  text.Flush();
}

}  // namespace plenthor::core
