// Header text: one line a count or an array, in CR LF lines as every listing.
#include "core/listing_header.hpp"

#include <algorithm>

#include "core/listing_writer.hpp"

namespace plenthor::core {
namespace {

// Lines of header text, each given in pieces.
class HeaderLines {
 public:
  // Keeps a reference to the sink and a view of the line end, so the sink and the text behind the
  // notation must outlive this object.
  HeaderLines(TextSink& out, const ListingNotation& notation) : out_(out), line_end_(notation.line_end) {}
  // Writes the pieces in the order given, then the line end; with no pieces it gives an empty
  // line. Temporary strings may be passed, since each is written before the call returns.
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    (out_.Write(std::string_view(pieces)), ...);
    out_.Write(line_end_);
  }

 private:
  TextSink& out_;
  std::string_view line_end_;
};

void WriteCounts(HeaderLines& lines, const ListingNotation& notation, std::string_view label,
                 const HeaderContent& content) {
  for (const HeaderCount& count : content.counts) {
    lines.Line(notation.define_before, label, count.suffix, notation.define_between, std::to_string(count.value));
  }
}

}  // namespace

std::vector<HeaderArray> SectionListingArrays(std::uint64_t byte_count) {
  const std::uint64_t line_count = byte_count / kSectionValuesPerLine;
  std::vector<HeaderArray> arrays;
  for (std::uint64_t first = 0; first < line_count; first += kLinesPerSection) {
    // The last section takes what is left. For 120 bytes there are 15 lines, split 6, 6 and 3, so
    // the arrays are numbered 0 to 2 with sizes 48, 48 and 24. Zero bytes give no arrays.
    const std::uint64_t lines = std::min(kLinesPerSection, line_count - first);
    arrays.push_back({std::string(kSectionLabel.start_before) + std::to_string(first / kLinesPerSection),
                      lines * kSectionValuesPerLine});
  }
  return arrays;
}

void WriteCHeader(TextSink& out, std::string_view label, const HeaderContent& content) {
  const ListingNotation& notation = NotationOf(ListingSyntax::C);
  HeaderLines lines(out, notation);
  // The guard is built from the label, so headers for different labels can be included together.
  const std::string guard = std::string(label) + "_Listings_h";
  lines.Line("#ifndef ", guard);
  lines.Line("#define ", guard);
  lines.Line();
  WriteCounts(lines, notation, label, content);
  lines.Line();
  for (const HeaderArray& array : content.arrays) {
    lines.Line("extern const unsigned char ", label, array.suffix, "[", std::to_string(array.size), "];");
  }
  lines.Line();
  lines.Line("#endif");
}

void WriteAssemblerHeader(TextSink& out, std::string_view label, const HeaderContent& content, ListingSyntax syntax) {
  const ListingNotation& notation = NotationOf(syntax);
  HeaderLines lines(out, notation);
  // Only a notation with declaration text gets these lines; for the others the header holds the
  // counts alone.
  if (!notation.declare_before.empty()) {
    for (const HeaderArray& array : content.arrays) {
      lines.Line(notation.declare_before, notation.start_before, label, array.suffix);
    }
  }
  WriteCounts(lines, notation, label, content);
}

}  // namespace plenthor::core
