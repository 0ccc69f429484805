// Listing text taken apart line by line in the notation of its syntax; every value keeps the offset
// it was read at.
#include "core/listing_reader.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "core/hex_digits.hpp"
#include "core/text_error.hpp"

namespace plenthor::core {
namespace {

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

bool IsHexDigit(char c) { return HexDigitValue(static_cast<std::uint8_t>(c)) >= 0; }

// True when `text` ends in `before`, one or more decimal digits, and `after`.
bool EndsWithNumbered(std::string_view text, std::string_view before, std::string_view after) {
  if (!text.ends_with(after)) return false;
  text.remove_suffix(after.size());
  const std::size_t digits = text.size() - (text.find_last_not_of("0123456789") + 1);
  text.remove_suffix(digits);
  return digits > 0 && text.ends_with(before);
}

// How far a reading got: the line it is on, and whether that line was taken as one of the
// notation's own (its label, or a value line that starts as the notation's do).
struct Progress {
  std::size_t line = 0;
  bool taken = false;

  bool operator<(const Progress& other) const {
    return line != other.line ? line < other.line : taken < other.taken;
  }
};

// Notes each line as the reading reaches it.
class NotedLines {
 public:
  NotedLines(std::string_view text, Progress& progress) : lines_(text), progress_(progress) {}
  bool NextFilled(Line& line) {
    const bool filled = lines_.NextFilled(line);
    if (filled) progress_ = {line.offset, false};
    return filled;
  }

 private:
  Lines lines_;
  Progress& progress_;
};

// The lines of a listing as one notation writes them.
class NotationLines {
 public:
  explicit NotationLines(const ListingNotation& notation) : notation_(notation) {}

  // The first filled line after the prologue, which may be left out (the tools take the listing
  // without it), or after the line that opens a section in its place; false when the text holds no
  // other filled line. Notes whether a section was opened, whose end line may close the text.
  bool First(NotedLines& lines, Line& line) {
    if (!lines.NextFilled(line)) return false;
    in_section_ = IsSectionStart(line);
    if (!in_section_ && (notation_.prologue.empty() || line.text != notation_.prologue)) return true;
    return lines.NextFilled(line);
  }
  // The line that closes the section the listing opened, in a notation that writes one.
  bool IsSectionEnd(const Line& line) const {
    return in_section_ && !notation_.section_end.empty() && line.text == notation_.section_end;
  }

  // A label line: the notation's text before a label, any label, `name` and the text after it.
  bool IsLabel(const Line& line, bool start, std::string_view name) const {
    const std::string_view before = start ? notation_.start_before : notation_.end_before;
    const std::string_view after = start ? notation_.start_after : notation_.end_after;
    return line.text.size() >= before.size() + name.size() + after.size() && line.text.starts_with(before) &&
           line.text.substr(line.text.size() - after.size()) == after &&
           line.text.substr(0, line.text.size() - after.size()).ends_with(name);
  }
  // "line ending in ..." for such a label, with what it starts with when that is more than the label.
  std::string LabelLine(bool start, std::string_view name) const {
    const std::string_view before = start ? notation_.start_before : notation_.end_before;
    const std::string ending = "ending in " + Quoted(std::string(name) + std::string(start ? notation_.start_after : notation_.end_after));
    return before.empty() ? "line " + ending : "line starting with " + Quoted(before) + " and " + ending;
  }

  // A section label: the text before a label, any label, the numbered piece and the text after.
  bool IsSectionLabel(const Line& line) const {
    const auto numbered = [&line](std::string_view label_before, std::string_view before, std::string_view after) {
      return line.text.starts_with(label_before) && EndsWithNumbered(line.text.substr(label_before.size()), before, after);
    };
    return numbered(notation_.start_before, kSectionLabel.start_before, notation_.start_after) ||
           numbered(notation_.end_before, kSectionLabel.end_before,
                    std::string(kSectionLabel.end_after) + std::string(notation_.end_after));
  }
  // The line that closes a short last section, in a notation that writes one.
  bool IsOpenSectionEnd(const Line& line) const {
    return !notation_.open_section_end.empty() && line.text == notation_.open_section_end;
  }
  std::string SectionLabels() const {
    std::string labels = "a label ending in " +
                         Quoted(std::string(kSectionLabel.start_before) + "N" + std::string(notation_.start_after)) +
                         " or " +
                         Quoted(std::string(kSectionLabel.end_before) + "N" + std::string(kSectionLabel.end_after) +
                                std::string(notation_.end_after));
    if (!notation_.open_section_end.empty()) labels += ", or " + Quoted(notation_.open_section_end);
    return labels;
  }

  bool IsValueLine(const Line& line) const { return line.text.starts_with(notation_.values_start); }
  // A value line whose first value starts as this notation writes it.
  bool IsOwnValueLine(const Line& line) const {
    return IsValueLine(line) && line.text.substr(notation_.values_start.size()).starts_with(notation_.value_before);
  }
  std::string_view ValuesStart() const { return notation_.values_start; }

  // Reads the values after the line's start; returns how many the line held.
  std::size_t ReadValues(const Line& line, ListedBytes& listed) const {
    const std::string_view before = notation_.value_before;
    const std::string_view after = notation_.value_after;
    const std::size_t width = before.size() + 2 + after.size();
    const std::string_view text = line.text;
    std::size_t at = notation_.values_start.size();
    std::size_t count = 0;
    for (;;) {
      const std::string_view value = text.substr(at, width);
      if (value.size() < width || !value.starts_with(before) || !IsHexDigit(value[before.size()]) ||
          !IsHexDigit(value[before.size() + 1]) || !value.ends_with(after)) {
        throw TextError("expected " + ValueText(), line.offset + at);
      }
      listed.values.push_back(
          static_cast<std::uint8_t>(HexDigitValue(static_cast<std::uint8_t>(value[before.size()])) << 4 |
                                    HexDigitValue(static_cast<std::uint8_t>(value[before.size() + 1]))));
      listed.offsets.push_back(line.offset + at);
      ++count;
      at += width;
      if (notation_.comma_after_last_value) {
        if (at == text.size() || text[at] != ',') throw TextError("expected \",\"", line.offset + at);
        if (++at == text.size()) return count;
      } else {
        if (at == text.size()) return count;
        if (text[at] != ',') throw TextError("expected \",\" or the end of the line", line.offset + at);
        ++at;
      }
    }
  }

 private:
  std::string ValueText() const {
    const std::string_view after = notation_.value_after;
    if (after.empty()) return Quoted(notation_.value_before) + " and two hex digits";
    return Quoted(notation_.value_before) + ", two hex digits and " + Quoted(after);
  }

  bool IsSectionStart(const Line& line) const {
    const std::string_view before = notation_.section_before;
    const std::string_view after = notation_.section_after;
    return !before.empty() && line.text.size() > before.size() + after.size() && line.text.starts_with(before) &&
           line.text.ends_with(after);
  }

  const ListingNotation& notation_;
  bool in_section_ = false;
};

ListedBytes ReadDataListing(std::string_view text, DataListingKind kind, ListingSyntax syntax, Progress& progress) {
  NotationLines notation(NotationOf(syntax));
  const std::string_view start_name = DataStartName(kind);
  const std::string_view end_name = DataEndName(kind);
  ListedBytes listed;
  listed.syntax = syntax;
  NotedLines lines(text, progress);
  Line line{};
  if (!notation.First(lines, line)) throw TextError("no " + notation.LabelLine(true, start_name), text.size());
  if (!notation.IsLabel(line, true, start_name)) {
    throw TextError("expected a " + notation.LabelLine(true, start_name), line.offset);
  }

  for (;;) {
    if (!lines.NextFilled(line)) throw TextError("no " + notation.LabelLine(false, end_name), text.size());
    if (notation.IsLabel(line, false, end_name)) break;
    progress.taken = notation.IsOwnValueLine(line);
    if (!notation.IsValueLine(line)) {
      throw TextError("expected " + Quoted(notation.ValuesStart()) + " and values, or a " +
                          notation.LabelLine(false, end_name),
                      line.offset);
    }
    notation.ReadValues(line, listed);
  }
  listed.end_offset = line.offset;
  if (lines.NextFilled(line) && (!notation.IsSectionEnd(line) || lines.NextFilled(line))) {
    throw TextError("text after the end label", line.offset);
  }
  return listed;
}

ListedBytes ReadSectionListing(std::string_view text, ListingSyntax syntax, Progress& progress) {
  NotationLines notation(NotationOf(syntax));
  ListedBytes listed;
  listed.syntax = syntax;
  NotedLines lines(text, progress);
  Line line{};
  for (bool filled = notation.First(lines, line); filled; filled = lines.NextFilled(line)) {
    if (notation.IsSectionLabel(line) || notation.IsOpenSectionEnd(line)) continue;
    if (notation.IsSectionEnd(line)) {
      if (lines.NextFilled(line)) throw TextError("text after the end of the section", line.offset);
      break;
    }
    progress.taken = notation.IsOwnValueLine(line);
    if (!notation.IsValueLine(line)) {
      throw TextError("expected " + Quoted(notation.ValuesStart()) + " and " + std::to_string(kSectionValuesPerLine) +
                          " values, or " + notation.SectionLabels(),
                      line.offset);
    }
    const std::size_t count = notation.ReadValues(line, listed);
    if (count != kSectionValuesPerLine) {
      throw TextError("expected " + std::to_string(kSectionValuesPerLine) + " values on the line, not " +
                          std::to_string(count),
                      line.offset);
    }
  }
  listed.end_offset = text.size();
  return listed;
}

// The listing read in the first syntax it is written in. In none, the fault of the syntax that got
// furthest (the line, that line taken as its own, the offset), the first syntax on a tie: the one
// the listing was meant to be in reaches further than those it merely resembles.
template <typename Read>
ListedBytes ReadInAnySyntax(const Read& read) {
  std::optional<TextError> furthest;
  Progress furthest_progress;
  for (const ListingSyntax syntax : kListingSyntaxes) {
    Progress progress;
    try {
      return read(syntax, progress);
    } catch (const TextError& error) {
      const bool further = !furthest || furthest_progress < progress ||
                           (!(progress < furthest_progress) && error.offset() > furthest->offset());
      if (further) {
        furthest = error;
        furthest_progress = progress;
      }
    }
  }
  throw *furthest;
}

}  // namespace

ListedBytes ReadDataListing(std::string_view text, DataListingKind kind, ListingSyntax syntax) {
  Progress progress;
  return ReadDataListing(text, kind, syntax, progress);
}

ListedBytes ReadSectionListing(std::string_view text, ListingSyntax syntax) {
  Progress progress;
  return ReadSectionListing(text, syntax, progress);
}

ListedBytes ReadDataListing(std::string_view text, DataListingKind kind) {
  return ReadInAnySyntax([&](ListingSyntax syntax, Progress& progress) {
    return ReadDataListing(text, kind, syntax, progress);
  });
}

ListedBytes ReadSectionListing(std::string_view text) {
  return ReadInAnySyntax(
      [&](ListingSyntax syntax, Progress& progress) { return ReadSectionListing(text, syntax, progress); });
}

}  // namespace plenthor::core
