// Listing text taken apart line by line; every value keeps the offset it was read at.
#include "core/listing_reader.hpp"

#include <algorithm>
#include <string>

#include "core/hex_digits.hpp"
#include "core/text_error.hpp"

namespace plenthor::core {
namespace {

constexpr std::string_view kValuePrefix = "  .db ";

struct Line {
  std::string_view text;  // without its line end
  std::size_t offset;
};

// The lines of a text in order; a CR before the LF belongs to the line end.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}

  bool Next(Line& line) {
    if (next_ >= text_.size()) return false;
    const std::size_t end = std::min(text_.find('\n', next_), text_.size());
    std::string_view content = text_.substr(next_, end - next_);
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    line = {content, next_};
    next_ = end + 1;
    return true;
  }

  // The next line that holds more than blanks; false at the end of the text.
  bool NextFilled(Line& line) {
    while (Next(line)) {
      if (line.text.find_first_not_of(" \t") != std::string_view::npos) return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reads "$XX,$XX,..." after the line's prefix; returns how many values the line held.
std::size_t ReadValueLine(const Line& line, ListedBytes& listed) {
  std::size_t at = kValuePrefix.size();
  std::size_t count = 0;
  for (;;) {
    const std::string_view rest = line.text.substr(at);
    if (rest.size() < 3 || rest[0] != '$' || HexDigitValue(static_cast<std::uint8_t>(rest[1])) < 0 ||
        HexDigitValue(static_cast<std::uint8_t>(rest[2])) < 0) {
      throw TextError("expected \"$\" and two hex digits", line.offset + at);
    }
    listed.values.push_back(static_cast<std::uint8_t>(HexDigitValue(static_cast<std::uint8_t>(rest[1])) << 4 |
                                                      HexDigitValue(static_cast<std::uint8_t>(rest[2]))));
    listed.offsets.push_back(line.offset + at);
    ++count;
    at += 3;
    if (at == line.text.size()) return count;
    if (line.text[at] != ',') throw TextError("expected \",\" or the end of the line", line.offset + at);
    ++at;
  }
}

bool IsValueLine(const Line& line) { return line.text.starts_with(kValuePrefix); }

// True when `text` ends in `before`, one or more decimal digits, and `after`.
bool EndsWithNumbered(std::string_view text, std::string_view before, std::string_view after) {
  if (!text.ends_with(after)) return false;
  text.remove_suffix(after.size());
  const std::size_t digits = text.size() - (text.find_last_not_of("0123456789") + 1);
  text.remove_suffix(digits);
  return digits > 0 && text.ends_with(before);
}

bool IsSectionLabel(std::string_view text) {
  return EndsWithNumbered(text, "_Map_", ":") || EndsWithNumbered(text, "Map_", "_End:");
}

}  // namespace

ListedBytes ReadDataListing(std::string_view text, DataListingKind kind) {
  const std::string_view start_suffix = DataStartSuffix(kind);
  const std::string_view end_suffix = DataEndSuffix(kind);
  ListedBytes listed;
  Lines lines(text);
  Line line{};
  if (!lines.NextFilled(line)) throw TextError("no line ending in " + Quoted(start_suffix), text.size());
  if (!line.text.ends_with(start_suffix)) throw TextError("expected a line ending in " + Quoted(start_suffix), line.offset);

  for (;;) {
    if (!lines.NextFilled(line)) throw TextError("no line ending in " + Quoted(end_suffix), text.size());
    if (line.text.ends_with(end_suffix)) break;
    if (!IsValueLine(line)) {
      throw TextError("expected " + Quoted(kValuePrefix) + " and values, or a line ending in " + Quoted(end_suffix),
                      line.offset);
    }
    ReadValueLine(line, listed);
  }
  listed.end_offset = line.offset;
  if (lines.NextFilled(line)) throw TextError("text after the end label", line.offset);
  return listed;
}

ListedBytes ReadSectionListing(std::string_view text) {
  ListedBytes listed;
  Lines lines(text);
  Line line{};
  while (lines.NextFilled(line)) {
    if (IsSectionLabel(line.text)) continue;
    if (!IsValueLine(line)) {
      throw TextError("expected " + Quoted(kValuePrefix) + " and " + std::to_string(kSectionValuesPerLine) +
                          " values, or a label ending in \"_Map_N:\" or \"Map_N_End:\"",
                      line.offset);
    }
    const std::size_t count = ReadValueLine(line, listed);
    if (count != kSectionValuesPerLine) {
      throw TextError("expected " + std::to_string(kSectionValuesPerLine) + " values on the line, not " +
                          std::to_string(count),
                      line.offset);
    }
  }
  listed.end_offset = text.size();
  return listed;
}

}  // namespace plenthor::core
