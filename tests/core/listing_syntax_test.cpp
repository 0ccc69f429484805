// Exact text of the data and section listings in every syntax: same layout, each syntax's notation.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/listing_writer.hpp"

namespace plenthor::core {
namespace {

std::vector<std::uint8_t> Counting(std::size_t count, std::uint8_t first = 0) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

std::string DataText(ListingSyntax syntax, const std::vector<std::uint8_t>& bytes) {
  StringSink sink;
  MemoryByteSource source(bytes);
  WriteDataListing(sink, "lvl1", DataListingKind::Tile, source, bytes.size(), syntax);
  return sink.text();
}

std::string SectionText(ListingSyntax syntax, const std::vector<std::uint8_t>& bytes) {
  StringSink sink;
  MemoryByteSource source(bytes);
  WriteSectionListing(sink, "lvl1", source, bytes.size(), syntax);
  return sink.text();
}

// Every line ended by CR LF.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct SyntaxCase {
  const char* name;
  ListingSyntax syntax;
  std::string data;      // {0x00, 0xAB, 0xFF} as tile data
  std::string sections;  // 7 lines counting from 0xF0: a whole section and an open one
};

std::vector<SyntaxCase> Cases() {
  return {
      {"wla", ListingSyntax::Wla, "\r\nlvl1_XTileData:\r\n\r\n  .db $00,$AB,$FF\r\nlvl1_XTileData_end:",
       Lines({"", "lvl1_Map_0:", "", "  .db $F0,$F1,$F2,$F3,$F4,$F5,$F6,$F7", "  .db $F8,$F9,$FA,$FB,$FC,$FD,$FE,$FF",
              "  .db $00,$01,$02,$03,$04,$05,$06,$07", "  .db $08,$09,$0A,$0B,$0C,$0D,$0E,$0F",
              "  .db $10,$11,$12,$13,$14,$15,$16,$17", "  .db $18,$19,$1A,$1B,$1C,$1D,$1E,$1F", "lvl1Map_0_End:", "", "",
              "lvl1_Map_1:", "", "  .db $20,$21,$22,$23,$24,$25,$26,$27"})},
      {"sdas", ListingSyntax::Sdas,
       Lines({"  .area _CODE", "", "_lvl1_XTileData::", "", "  .db 0x00,0xAB,0xFF", "_lvl1_XTileData_end::"}),
       Lines({"  .area _CODE", "", "_lvl1_Map_0::", "", "  .db 0xF0,0xF1,0xF2,0xF3,0xF4,0xF5,0xF6,0xF7",
              "  .db 0xF8,0xF9,0xFA,0xFB,0xFC,0xFD,0xFE,0xFF", "  .db 0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07",
              "  .db 0x08,0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F", "  .db 0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17",
              "  .db 0x18,0x19,0x1A,0x1B,0x1C,0x1D,0x1E,0x1F", "_lvl1Map_0_End::", "", "", "_lvl1_Map_1::", "",
              "  .db 0x20,0x21,0x22,0x23,0x24,0x25,0x26,0x27"})},
      {"pasmo", ListingSyntax::Pasmo, Lines({"", "lvl1_XTileData:", "", "  DEFB 000h,0ABh,0FFh", "lvl1_XTileData_end:"}),
       Lines({"", "lvl1_Map_0:", "", "  DEFB 0F0h,0F1h,0F2h,0F3h,0F4h,0F5h,0F6h,0F7h",
              "  DEFB 0F8h,0F9h,0FAh,0FBh,0FCh,0FDh,0FEh,0FFh", "  DEFB 000h,001h,002h,003h,004h,005h,006h,007h",
              "  DEFB 008h,009h,00Ah,00Bh,00Ch,00Dh,00Eh,00Fh", "  DEFB 010h,011h,012h,013h,014h,015h,016h,017h",
              "  DEFB 018h,019h,01Ah,01Bh,01Ch,01Dh,01Eh,01Fh", "lvl1Map_0_End:", "", "", "lvl1_Map_1:", "",
              "  DEFB 020h,021h,022h,023h,024h,025h,026h,027h"})},
      {"z80asm", ListingSyntax::Z80asm,
       Lines({"", "lvl1_XTileData:", "", "  defb $00,$AB,$FF", "lvl1_XTileData_end:"}),
       Lines({"", "lvl1_Map_0:", "", "  defb $F0,$F1,$F2,$F3,$F4,$F5,$F6,$F7", "  defb $F8,$F9,$FA,$FB,$FC,$FD,$FE,$FF",
              "  defb $00,$01,$02,$03,$04,$05,$06,$07", "  defb $08,$09,$0A,$0B,$0C,$0D,$0E,$0F",
              "  defb $10,$11,$12,$13,$14,$15,$16,$17", "  defb $18,$19,$1A,$1B,$1C,$1D,$1E,$1F", "lvl1Map_0_End:", "",
              "", "lvl1_Map_1:", "", "  defb $20,$21,$22,$23,$24,$25,$26,$27"})},
      {"c", ListingSyntax::C,
       Lines({"", "const unsigned char lvl1_XTileData[] = {", "", "  0x00,0xAB,0xFF,",
              "}; /* lvl1_XTileData_end */"}),
       Lines({"", "const unsigned char lvl1_Map_0[] = {", "", "  0xF0,0xF1,0xF2,0xF3,0xF4,0xF5,0xF6,0xF7,",
              "  0xF8,0xF9,0xFA,0xFB,0xFC,0xFD,0xFE,0xFF,", "  0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,",
              "  0x08,0x09,0x0A,0x0B,0x0C,0x0D,0x0E,0x0F,", "  0x10,0x11,0x12,0x13,0x14,0x15,0x16,0x17,",
              "  0x18,0x19,0x1A,0x1B,0x1C,0x1D,0x1E,0x1F,", "}; /* lvl1Map_0_End */", "", "",
              "const unsigned char lvl1_Map_1[] = {", "", "  0x20,0x21,0x22,0x23,0x24,0x25,0x26,0x27,", "};"})},
  };
}

TEST(ListingSyntax, EachSyntaxWritesTheSameLayoutInItsNotation) {
  for (const SyntaxCase& c : Cases()) {
    EXPECT_EQ(DataText(c.syntax, {0x00, 0xAB, 0xFF}), c.data) << c.name;
    EXPECT_EQ(SectionText(c.syntax, Counting(56, 0xF0)), c.sections) << c.name;
  }
}

// A whole last section needs no closing line: its end label closes it.
TEST(ListingSyntax, WholeSectionsAndEmptyIndexInC) {
  const std::string six = SectionText(ListingSyntax::C, Counting(48));
  EXPECT_TRUE(six.ends_with("0x2F,\r\n}; /* lvl1Map_0_End */\r\n\r\n")) << six;
  EXPECT_EQ(six.find("};\r\n"), std::string::npos) << six;
  EXPECT_EQ(SectionText(ListingSyntax::C, {}), "");
  EXPECT_EQ(SectionText(ListingSyntax::Sdas, {}), "  .area _CODE\r\n");
}

// Lines break at 32 values in every syntax; in C each line keeps its last comma so the next joins on.
TEST(ListingSyntax, DataLinesBreakAtThirtyTwoValues) {
  const std::string c = DataText(ListingSyntax::C, Counting(33));
  EXPECT_NE(c.find("0x1E,0x1F,\r\n  0x20,\r\n}; /* lvl1_XTileData_end */\r\n"), std::string::npos) << c;
  const std::string pasmo = DataText(ListingSyntax::Pasmo, Counting(64));
  EXPECT_NE(pasmo.find("01Fh\r\n  DEFB 020h,"), std::string::npos) << pasmo;
  EXPECT_TRUE(pasmo.ends_with("03Fh\r\nlvl1_XTileData_end:\r\n")) << pasmo;
}

// A section opens each listing in place of the prologue, and closes it where the syntax has an
// end line; the end label then ends its line so that the closing line stands on its own.
TEST(ListingSyntax, ASectionFramesEachListingInItsSyntaxsOwnLines) {
  struct SectionCase {
    ListingSyntax syntax;
    const char* section;
    std::string data;      // {0x00, 0xAB, 0xFF} as tile data
    std::string sections;  // one line counting from 0xF0: an open section
  };
  const std::vector<SectionCase> cases = {
      {ListingSyntax::Wla, "BANK3",
       Lines({".section \"BANK3_lvl1_XTileData\" free", "", "lvl1_XTileData:", "", "  .db $00,$AB,$FF", "lvl1_XTileData_end:",
              ".ends"}),
       Lines({".section \"BANK3_lvl1_Map\" free", "", "lvl1_Map_0:", "", "  .db $F0,$F1,$F2,$F3,$F4,$F5,$F6,$F7", ".ends"})},
      {ListingSyntax::Sdas, "_BANK3",
       Lines({"  .area _BANK3", "", "_lvl1_XTileData::", "", "  .db 0x00,0xAB,0xFF", "_lvl1_XTileData_end::"}),
       Lines({"  .area _BANK3", "", "_lvl1_Map_0::", "", "  .db 0xF0,0xF1,0xF2,0xF3,0xF4,0xF5,0xF6,0xF7"})},
      {ListingSyntax::C, "BANK3",
       Lines({"#pragma constseg BANK3", "", "const unsigned char lvl1_XTileData[] = {", "", "  0x00,0xAB,0xFF,",
              "}; /* lvl1_XTileData_end */"}),
       Lines({"#pragma constseg BANK3", "", "const unsigned char lvl1_Map_0[] = {", "",
              "  0xF0,0xF1,0xF2,0xF3,0xF4,0xF5,0xF6,0xF7,", "};"})},
  };
  const std::vector<std::uint8_t> data_bytes = {0x00, 0xAB, 0xFF};
  const std::vector<std::uint8_t> section_bytes = Counting(8, 0xF0);
  for (const SectionCase& c : cases) {
    const ListingForm form(c.syntax, c.section);
    StringSink data;
    MemoryByteSource data_source(data_bytes);
    WriteDataListing(data, "lvl1", DataListingKind::Tile, data_source, data_bytes.size(), form);
    EXPECT_EQ(data.text(), c.data) << c.section;
    StringSink sections;
    MemoryByteSource section_source(section_bytes);
    WriteSectionListing(sections, "lvl1", section_source, section_bytes.size(), form);
    EXPECT_EQ(sections.text(), c.sections) << c.section;
  }
  // pasmo and z80asm have none: a section there is a caller's fault, never a listing.
  for (const ListingSyntax syntax : {ListingSyntax::Pasmo, ListingSyntax::Z80asm}) {
    StringSink sink;
    MemoryByteSource source(section_bytes);
    EXPECT_THROW(WriteSectionListing(sink, "lvl1", source, 8, ListingForm(syntax, "BANK3")), std::logic_error);
    EXPECT_FALSE(NotationOf(syntax).section_rule.empty());
  }
}

// The palette listing is a data listing of its own labels whose last line always ends, also in wla.
TEST(ListingSyntax, ThePaletteListingEndsItsLastLine) {
  const std::vector<std::uint8_t> colours = {0x00, 0x3F};
  StringSink sink;
  MemoryByteSource source(colours);
  WriteDataListing(sink, "lvl1", DataListingKind::Palette, source, colours.size());
  EXPECT_EQ(sink.text(), Lines({"", "lvl1_Palette:", "", "  .db $00,$3F", "lvl1_Palette_end:"}));
}

TEST(ListingSyntax, SectionNamesAreNamesInEveryNotation) {
  for (const char* name : {"BANK3", "_BANK3", "data_2", "a"}) EXPECT_TRUE(IsSectionName(name)) << name;
  for (const char* name : {"", "3BANK", "my bank", "x\"", "BANK-3", "\xC3\xA9"}) EXPECT_FALSE(IsSectionName(name)) << name;
}

}  // namespace
}  // namespace plenthor::core
