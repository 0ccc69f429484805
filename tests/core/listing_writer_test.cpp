// Exact text of the three listing layouts.
#include "core/listing_writer.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "tests/support/listing_text.hpp"

namespace plenthor::core {
namespace {

std::vector<std::uint8_t> Counting(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), 0);
  return bytes;
}

// Joins lines with CR LF after each; the last line gets one only when `last_line_ends`.
std::string Lines(std::initializer_list<std::string> lines, bool last_line_ends) {
  std::string text;
  std::size_t index = 0;
  for (const std::string& line : lines) {
    text += line;
    if (++index < lines.size() || last_line_ends) text += "\r\n";
  }
  return text;
}

std::string DataListing(std::string_view label, DataListingKind kind, const std::vector<std::uint8_t>& bytes) {
  return testing::DataListingText(label, kind, bytes);
}
std::string SectionListing(std::string_view label, const std::vector<std::uint8_t>& bytes, std::uint64_t lines) {
  return testing::SectionListingText(label, bytes, lines);
}

TEST(DataListing, ThirtyFiveBytesWithMapLabels) {
  EXPECT_EQ(DataListing("lvl1", DataListingKind::Map, Counting(35)),
            Lines({"", "lvl1_XMapData:", "",
                   "  .db $00,$01,$02,$03,$04,$05,$06,$07,$08,$09,$0A,$0B,$0C,$0D,$0E,$0F,$10,$11,$12,$13,$14,$15,$16,"
                   "$17,$18,$19,$1A,$1B,$1C,$1D,$1E,$1F",
                   "  .db $20,$21,$22", "lvl1_XMapData_end:"},
                  false));
}

TEST(DataListing, EmptyDataAndEmptyLabel) {
  EXPECT_EQ(DataListing("", DataListingKind::Tile, {}), "\r\n_XTileData:\r\n\r\n_XTileData_end:");
}

TEST(DataListing, LineBreaksAtThirtyTwoValues) {
  struct Case {
    std::size_t count;
    std::size_t value_lines;
    std::string last_line;
  };
  for (const Case& c : {Case{32, 1, "$1F"}, Case{33, 2, "  .db $20"}, Case{64, 2, "$3F"}}) {
    const std::string text = DataListing("t", DataListingKind::Tile, Counting(c.count));
    std::size_t db_lines = 0;
    for (std::size_t at = text.find(".db"); at != std::string::npos; at = text.find(".db", at + 1)) ++db_lines;
    EXPECT_EQ(db_lines, c.value_lines) << c.count;
    const std::string tail = c.last_line + "\r\nt_XTileData_end:";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << c.count;
    EXPECT_EQ(text.find(",\r\n"), std::string::npos) << "no comma ends a line";
    EXPECT_EQ(text.find("\r\n\r\n  .db", 20), std::string::npos) << "no empty line between value lines";
  }
}

TEST(DataListing, WritesExtremeValuesAndLabelUnchanged) {
  EXPECT_EQ(DataListing(" my lbl ", DataListingKind::Tile, {0x00, 0xFF}),
            "\r\n my lbl _XTileData:\r\n\r\n  .db $00,$FF\r\n my lbl _XTileData_end:");
}

TEST(SectionListing, SevenLinesMakeOneFullAndOneOpenSection) {
  EXPECT_EQ(SectionListing("lvl1", Counting(56), 7),
            Lines({"", "lvl1_Map_0:", "", "  .db $00,$01,$02,$03,$04,$05,$06,$07",
                   "  .db $08,$09,$0A,$0B,$0C,$0D,$0E,$0F", "  .db $10,$11,$12,$13,$14,$15,$16,$17",
                   "  .db $18,$19,$1A,$1B,$1C,$1D,$1E,$1F", "  .db $20,$21,$22,$23,$24,$25,$26,$27",
                   "  .db $28,$29,$2A,$2B,$2C,$2D,$2E,$2F", "lvl1Map_0_End:", "", "", "lvl1_Map_1:", "",
                   "  .db $30,$31,$32,$33,$34,$35,$36,$37"},
                  true));
}

TEST(SectionListing, SixLinesEndWithEndLabelAndEmptyLine) {
  const std::string text = SectionListing("", Counting(48), 6);
  EXPECT_EQ(text.substr(0, 11), "\r\n_Map_0:\r\n");
  EXPECT_TRUE(text.ends_with("$2F\r\nMap_0_End:\r\n\r\n")) << text;
}

TEST(SectionListing, SixtyOneLinesOpenSectionTen) {
  const std::string text = SectionListing("x", std::vector<std::uint8_t>(61 * 8, 0xFF), 61);
  EXPECT_TRUE(text.ends_with("\r\n\r\nx_Map_10:\r\n\r\n  .db $FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF\r\n"));
  EXPECT_NE(text.find("xMap_9_End:"), std::string::npos);
  EXPECT_EQ(text.find("xMap_10_End:"), std::string::npos);
}

TEST(SectionListing, ZeroLinesWriteNothing) { EXPECT_EQ(SectionListing("lvl1", Counting(7), 0), ""); }

TEST(WordListing, OneLineOfThirtyTwoWords) {
  std::vector<std::uint16_t> words(32);
  for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint16_t>(256 + 514 * i);
  StringSink sink;
  MemoryWordSource source(words);
  WriteWordListing(sink, source, kWordValuesPerLine);
  EXPECT_EQ(sink.text(),
            "  .dw $0100,$0302,$0504,$0706,$0908,$0B0A,$0D0C,$0F0E,$1110,$1312,$1514,$1716,$1918,$1B1A,$1D1C,"
            "$1F1E,$2120,$2322,$2524,$2726,$2928,$2B2A,$2D2C,$2F2E,$3130,$3332,$3534,$3736,$3938,$3B3A,$3D3C,"
            "$3F3E\r\n");
}

TEST(WordListing, ExtremeValuesAndZeroLines) {
  std::vector<std::uint16_t> words(32, 0xFFFF);
  words[0] = 0;
  StringSink sink;
  MemoryWordSource source(words);
  WriteWordListing(sink, source, kWordValuesPerLine);
  EXPECT_EQ(sink.text().substr(0, 18), "  .dw $0000,$FFFF,");
  StringSink empty;
  WriteWordListing(empty, source, 0);
  EXPECT_EQ(empty.text(), "");
}

}  // namespace
}  // namespace plenthor::core
