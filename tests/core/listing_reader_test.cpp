// Reading data and section listings back: what the writer wrote comes back, faults are named with their offset.
#include "core/listing_reader.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/text_error.hpp"
#include "tests/support/listing_text.hpp"

namespace plenthor::core {
namespace {

std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

using testing::DataListingText;

std::string SectionListing(std::string_view label, const std::vector<std::uint8_t>& bytes) {
  return testing::SectionListingText(label, bytes, bytes.size() / kSectionValuesPerLine);
}

// Each offset must point at the "$" of the value it belongs to.
void ExpectOffsetsPointAtValues(const std::string& text, const ListedBytes& listed) {
  ASSERT_EQ(listed.offsets.size(), listed.values.size());
  for (std::size_t i = 0; i < listed.values.size(); ++i) {
    ASSERT_LT(listed.offsets[i] + 2, text.size());
    EXPECT_EQ(text[listed.offsets[i]], '$') << "value " << i;
    EXPECT_EQ(std::stoul(text.substr(listed.offsets[i] + 1, 2), nullptr, 16), listed.values[i]) << "value " << i;
  }
}

TEST(ReadDataListing, GivesBackWhatTheWriterListed) {
  struct Case {
    std::string label;
    DataListingKind kind;
    std::size_t count;
  };
  // Labels that hold listing text of their own are found by structure all the same.
  for (const Case& c : {Case{"lvl1", DataListingKind::Tile, 0}, Case{"lvl1", DataListingKind::Tile, 1},
                        Case{"", DataListingKind::Map, 32}, Case{"a_XMapData:b", DataListingKind::Map, 33},
                        Case{"  .db $01", DataListingKind::Tile, 64}, Case{"x", DataListingKind::Map, 300}}) {
    const std::vector<std::uint8_t> bytes = Bytes(c.count, 0xF0);
    const std::string text = DataListingText(c.label, c.kind, bytes);
    const ListedBytes listed = ReadDataListing(text, c.kind);
    EXPECT_EQ(listed.values, bytes) << "label '" << c.label << "', " << c.count << " bytes";
    ExpectOffsetsPointAtValues(text, listed);
    EXPECT_EQ(listed.end_offset, text.rfind("\r\n") + 2) << "the end label's line";
  }
}

TEST(ReadDataListing, TakesLineFeedsLowerCaseAndBlankLines) {
  const ListedBytes listed =
      ReadDataListing("lvl_XTileData:\n  .db $0a,$Ff\n\n  \t\n  .db $10\nlvl_XTileData_end:\r\n\r\n", DataListingKind::Tile);
  EXPECT_EQ(listed.values, (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_EQ(listed.offsets, (std::vector<std::size_t>{21, 25, 40}));
}

struct FaultCase {
  const char* name;
  std::string text;
  std::string reason;
  std::size_t offset;
};

void ExpectFault(const FaultCase& c, const std::function<void(std::string_view)>& read) {
  try {
    read(c.text);
    ADD_FAILURE() << c.name << ": no error";
  } catch (const TextError& error) {
    EXPECT_EQ(error.what(), c.reason) << c.name;
    EXPECT_EQ(error.offset(), c.offset) << c.name;
  }
}

TEST(ReadDataListing, NamesEachFaultAndItsOffset) {
  const std::string start = "\r\nt_XTileData:\r\n\r\n";  // 18 characters
  const std::string end = "\r\nt_XTileData_end:";
  const std::vector<FaultCase> cases = {
      {"empty", "", "no line ending in \"_XTileData:\"", 0},
      {"map listing", DataListingText("t", DataListingKind::Map, Bytes(3)), "expected a line ending in \"_XTileData:\"", 2},
      {"no end label", start + "  .db $01", "no line ending in \"_XTileData_end:\"", 27},
      {"stray line", start + "  .db $01\r\n; note" + end,
       "expected \"  .db \" and values, or a line ending in \"_XTileData_end:\"", 29},
      {"tab instead of spaces", start + "\t.db $01" + end,
       "expected \"  .db \" and values, or a line ending in \"_XTileData_end:\"", 18},
      {"value without $", start + "  .db $01,02" + end, "expected \"$\" and two hex digits", 28},
      {"letter past F", start + "  .db $0G" + end, "expected \"$\" and two hex digits", 24},
      {"one digit", start + "  .db $1" + end, "expected \"$\" and two hex digits", 24},
      {"no values", start + "  .db " + end, "expected \"$\" and two hex digits", 24},
      {"three digits", start + "  .db $123" + end, "expected \",\" or the end of the line", 27},
      {"space after comma", start + "  .db $12, $34" + end, "expected \"$\" and two hex digits", 28},
      {"trailing comma", start + "  .db $12," + end, "expected \"$\" and two hex digits", 28},
      {"after the end label", start + "  .db $12" + end + "\r\n  .db $34", "text after the end label", 47},
  };
  for (const FaultCase& c : cases) {
    ExpectFault(c, [](std::string_view text) { ReadDataListing(text, DataListingKind::Tile); });
  }
}

TEST(ReadSectionListing, GivesBackWhatTheWriterListed) {
  for (std::size_t lines : {0, 1, 6, 7, 61}) {
    const std::vector<std::uint8_t> bytes = Bytes(lines * kSectionValuesPerLine, 3);
    for (const std::string label : {"lvl1", "", "x_Map_9:"}) {
      const std::string text = SectionListing(label, bytes);
      const ListedBytes listed = ReadSectionListing(text);
      EXPECT_EQ(listed.values, bytes) << lines << " lines, label '" << label << "'";
      ExpectOffsetsPointAtValues(text, listed);
      EXPECT_EQ(listed.end_offset, text.size());
    }
  }
}

TEST(ReadSectionListing, NamesEachFaultAndItsOffset) {
  const std::string start = "\r\nm_Map_0:\r\n\r\n";  // 14 characters
  const std::string eight = "  .db $00,$01,$02,$03,$04,$05,$06,$07\r\n";
  const std::string any_line = "expected \"  .db \" and 8 values, or a label ending in \"_Map_N:\" or \"Map_N_End:\"";
  const std::vector<FaultCase> cases = {
      {"seven values", start + "  .db $00,$01,$02,$03,$04,$05,$06\r\n", "expected 8 values on the line, not 7", 14},
      {"nine values", start + eight + "  .db $00,$01,$02,$03,$04,$05,$06,$07,$08\r\n",
       "expected 8 values on the line, not 9", 53},
      {"label without number", "\r\nm_Map_:\r\n" + eight, any_line, 2},
      {"other label", "\r\nlevel:\r\n" + eight, any_line, 2},
      {"end label without number", start + eight + "mMap__End:\r\n", any_line, 53},
      {"bad digit", start + "  .db $00,$01,$02,$03,$04,$05,$06,$0X\r\n", "expected \"$\" and two hex digits", 48},
  };
  for (const FaultCase& c : cases) ExpectFault(c, [](std::string_view text) { ReadSectionListing(text); });
}

}  // namespace
}  // namespace plenthor::core
