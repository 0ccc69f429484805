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

// std::iota adds one to an 8-bit value, so the run wraps past 0xFF: Bytes(33, 0xF0) gives 0xF0 to
// 0xFF, then 0x00 to 0x10. Comparing against it shows up lost, repeated or swapped values, though
// a loss of exactly 256 in a row shows only in the length.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first = 0) {
  std::vector<std::uint8_t> bytes(count);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

using testing::DataListingText;

// The division drops a remainder, so pass whole lines of kSectionValuesPerLine bytes; otherwise
// the line count no longer covers all of them.
std::string SectionListing(std::string_view label, const std::vector<std::uint8_t>& bytes) {
  return testing::SectionListingText(label, bytes, bytes.size() / kSectionValuesPerLine);
}

// Each offset must point at the text of the value it belongs to ("$" in the original notation).
void ExpectOffsetsPointAtValues(const std::string& text, const ListedBytes& listed) {
  // The loop indexes both vectors by one counter, so a length mismatch has to stop here. ASSERT
  // returns from this helper only; the calling test goes on.
  ASSERT_EQ(listed.offsets.size(), listed.values.size());
  const std::string before(NotationOf(listed.syntax).value_before);
  for (std::size_t i = 0; i < listed.values.size(); ++i) {
    // The second digit sits at offset + before.size() + 1. Requiring it inside the text keeps
    // substr from throwing and gives stoul both digits: with "$" at 24 the digits are at 25 and
    // 26, so the text must be longer than 26.
    ASSERT_LT(listed.offsets[i] + before.size() + 1, text.size());
    EXPECT_EQ(text.substr(listed.offsets[i], before.size()), before) << "value " << i;
    // Only the two digits are parsed, without the notation's prefix or any suffix, so the same
    // check serves "$AB" and "0xAB".
    EXPECT_EQ(std::stoul(text.substr(listed.offsets[i] + before.size(), 2), nullptr, 16), listed.values[i])
        << "value " << i;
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
    // The writer's default syntax puts no line ending after the end label, so the last CR LF is
    // the one just before that label's line.
    EXPECT_EQ(listed.end_offset, text.rfind("\r\n") + 2) << "the end label's line";
  }
}

// The text also starts straight at the label, without the writer's blank line, and ends in an
// extra one. The offsets count single line feeds: 14 characters of label and 1 line feed make 15,
// the six of "  .db " lead to 21, the comma at 24 puts the next value at 25, and the blank lines
// push the last one to 40.
TEST(ReadDataListing, TakesLineFeedsLowerCaseAndBlankLines) {
  const ListedBytes listed =
      ReadDataListing("lvl_XTileData:\n  .db $0a,$Ff\n\n  \t\n  .db $10\nlvl_XTileData_end:\r\n\r\n", DataListingKind::Tile);
  EXPECT_EQ(listed.values, (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
  EXPECT_EQ(listed.offsets, (std::vector<std::size_t>{21, 25, 40}));
}

// The reason is the whole message, compared exactly, and the offset counts characters from the
// start of the text, line endings included.
struct FaultCase {
  const char* name;
  std::string text;
  std::string reason;
  std::size_t offset;
};

// Only TextError is caught. An exception of another type leaves the helper and fails the test
// through the framework, so a reader that throws the wrong type does not pass.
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
  // A bad value is reported at its first character, not at the wrong digit: "$0G" and "$1" both
  // give 24, which is 18 for the start plus 6 for "  .db ". Text after a good value is reported
  // where it begins, so "$123" gives 27. A missing end label is reported at the end of the text,
  // here 18 + 9 = 27.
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

// Every syntax encode writes reads back to the same bytes, as written in that syntax, without
// being told which.
TEST(ReadListingInAnySyntax, GivesBackWhatTheWriterListedInEach) {
  for (const ListingSyntax syntax : kListingSyntaxes) {
    const std::string name(NotationOf(syntax).name);
    // Lines hold 32 values, so these counts give a single value, one full line, a full line with
    // one value over, and several lines with a short last one.
    for (const std::size_t count : {1, 32, 33, 100}) {
      const std::vector<std::uint8_t> bytes = Bytes(count, 0xF0);
      for (const DataListingKind kind : {DataListingKind::Tile, DataListingKind::Map}) {
        const std::string text = DataListingText("lvl1", kind, bytes, syntax);
        const ListedBytes listed = ReadDataListing(text, kind);
        EXPECT_EQ(listed.values, bytes) << name << ", " << count << " bytes";
        EXPECT_EQ(listed.syntax, syntax) << name;
        ExpectOffsetsPointAtValues(text, listed);
        const std::string end_label = std::string(NotationOf(syntax).end_before) + "lvl1" + std::string(DataEndName(kind));
        EXPECT_TRUE(text.substr(listed.end_offset).starts_with(end_label)) << name << ": the end label's line";
        // The tools take a listing without its prologue line, and so does the reader.
        const std::string_view prologue = NotationOf(syntax).prologue;
        if (!prologue.empty()) {
          // Only the values are compared, because cutting the prologue shifts every offset by its
          // length.
          EXPECT_EQ(ReadDataListing(text.substr(prologue.size()), kind).values, bytes) << name << " without its prologue";
        }
      }
    }
    // Six lines fill a section: 6 ends exactly on an end label, 7 and 13 leave a second and a
    // third section open with one line, and 0 is an empty index.
    for (const std::size_t lines : {0, 1, 6, 7, 13}) {
      const std::vector<std::uint8_t> bytes = Bytes(lines * kSectionValuesPerLine, 3);
      const std::string text = testing::SectionListingText("lvl1", bytes, lines, syntax);
      const ListedBytes listed = ReadSectionListing(text);
      EXPECT_EQ(listed.values, bytes) << name << ", " << lines << " lines";
      ExpectOffsetsPointAtValues(text, listed);
      // With no lines, C writes an empty text, which holds nothing to tell the syntax by.
      if (lines > 0) {
        EXPECT_EQ(listed.syntax, syntax) << name;
      }
    }
  }
}

// A listing in one syntax that holds a fault is named in that syntax's terms, not in the
// original's, though the original is tried first.
// A listing written into a section reads back as the same bytes in its syntax, and nothing may
// follow the line that closes the section.
TEST(ReadListingInAnySyntax, ReadsListingsInASection) {
  // 56 bytes make seven lines of eight, so the section listings below hold one whole section and
  // an open one, which also brings in the line that closes an open array in C.
  const std::vector<std::uint8_t> bytes = Bytes(56, 0x30);
  // These are the syntaxes with a section form; for pasmo and z80asm the writer throws
  // std::logic_error when given one.
  for (const ListingSyntax syntax : {ListingSyntax::Wla, ListingSyntax::Sdas, ListingSyntax::C}) {
    SCOPED_TRACE(NotationOf(syntax).name);
    const ListingForm form(syntax, "_BANK3");
    const std::string data = DataListingText("lvl1", DataListingKind::Map, bytes, form);
    const ListedBytes listed = ReadDataListing(data, DataListingKind::Map);
    EXPECT_EQ(listed.values, bytes);
    EXPECT_EQ(listed.syntax, syntax);
    const std::string sections = testing::SectionListingText("lvl1", bytes, 7, form);
    EXPECT_EQ(ReadSectionListing(sections).values, bytes);
    EXPECT_EQ(ReadDataListing(DataListingText("lvl1", DataListingKind::Palette, bytes, form), DataListingKind::Palette).values,
              bytes);
  }
  const std::string wla = DataListingText("lvl1", DataListingKind::Tile, bytes, ListingForm(ListingSyntax::Wla, "B"));
  EXPECT_THROW(ReadDataListing(wla + "  .db $01\r\n", DataListingKind::Tile), TextError);
  // The added line is well formed and would be the second line of the still open section 1. It is
  // the closing ".ends" before it that makes it a fault.
  const std::string index = testing::SectionListingText("lvl1", bytes, 7, ListingForm(ListingSyntax::Wla, "B"));
  EXPECT_THROW(ReadSectionListing(index + "  .db $01,$02,$03,$04,$05,$06,$07,$08\r\n"), TextError);
  // The end line of a section the listing never opened is no part of it.
  EXPECT_THROW(ReadSectionListing(testing::SectionListingText("lvl1", bytes, 7) + ".ends\r\n"), TextError);
}

// The reader is not told the syntax, so the expected messages also pin which one it settles on. In
// "sdas, wla values" the label decides: "$12" is then a fault at 41, after 15 characters of
// prologue, 2 of blank line, 18 of label and blank line, and 6 of "  .db ".
TEST(ReadListingInAnySyntax, AFaultIsNamedInTheSyntaxTheListingIsIn) {
  const std::vector<FaultCase> data_cases = {
      {"pasmo, bad digit", "\r\nt_XTileData:\r\n\r\n  DEFB 012h,0G1h\r\nt_XTileData_end:",
       "expected \"0\", two hex digits and \"h\"", 30},
      {"z80asm, no comma", "\r\nt_XTileData:\r\n\r\n  defb $12 $34\r\nt_XTileData_end:",
       "expected \",\" or the end of the line", 28},
      {"sdas, end label of one colon", "\r\n_t_XTileData::\r\n\r\n  .db 0x12\r\n_t_XTileData_end:",
       "expected \"  .db \" and values, or a line starting with \"_\" and ending in \"_XTileData_end::\"", 32},
      {"sdas, wla values", "  .area _CODE\r\n\r\n_t_XTileData::\r\n\r\n  .db $12\r\n_t_XTileData_end::",
       "expected \"0x\" and two hex digits", 41},
      {"c, last comma missing", "\r\nconst unsigned char t_XTileData[] = {\r\n\r\n  0x12,0x34\r\n}; /* t_XTileData_end */\r\n",
       "expected \",\"", 54},
      {"c, no end label", "\r\nconst unsigned char t_XTileData[] = {\r\n\r\n  0x12,\r\n",
       "no line starting with \"}; /* \" and ending in \"_XTileData_end */\"", 52},
  };
  for (const FaultCase& c : data_cases) {
    ExpectFault(c, [](std::string_view text) { ReadDataListing(text, DataListingKind::Tile); });
  }
  // A wrong number of values is reported at the start of the line, 14 here, since no single value
  // is at fault.
  const std::string pasmo_seven = "\r\nm_Map_0:\r\n\r\n  DEFB 000h,001h,002h,003h,004h,005h,006h\r\n";
  const std::vector<FaultCase> section_cases = {
      {"pasmo, seven values", pasmo_seven, "expected 8 values on the line, not 7", 14},
      {"c, wla label", "\r\nm_Map_0:\r\n\r\n  0x00,0x01,0x02,0x03,0x04,0x05,0x06,0x07,\r\n",
       "expected \"  .db \" and 8 values, or a label ending in \"_Map_N:\" or \"Map_N_End:\"", 14},
      {"c, bad line", "\r\nconst unsigned char m_Map_0[] = {\r\n\r\n};\r\nm\r\n",
       "expected \"  \" and 8 values, or a label ending in \"_Map_N[] = {\" or \"Map_N_End */\", or \"};\"", 43},
  };
  for (const FaultCase& c : section_cases) ExpectFault(c, [](std::string_view text) { ReadSectionListing(text); });
}

TEST(ReadSectionListing, GivesBackWhatTheWriterListed) {
  // 61 lines are ten whole sections and one line more, so the last label carries the two-digit
  // number 10.
  for (std::size_t lines : {0, 1, 6, 7, 61}) {
    const std::vector<std::uint8_t> bytes = Bytes(lines * kSectionValuesPerLine, 3);
    // The last label itself looks like a section label, giving "x_Map_9:_Map_0:", so the reader
    // has to go by the end of the line and not by the first match.
    for (const std::string label : {"lvl1", "", "x_Map_9:"}) {
      const std::string text = SectionListing(label, bytes);
      const ListedBytes listed = ReadSectionListing(text);
      EXPECT_EQ(listed.values, bytes) << lines << " lines, label '" << label << "'";
      ExpectOffsetsPointAtValues(text, listed);
      // Unlike a data listing, where the end offset marks the end label's line, a section listing
      // is read through to the end of the text.
      EXPECT_EQ(listed.end_offset, text.size());
    }
  }
}

TEST(ReadSectionListing, NamesEachFaultAndItsOffset) {
  const std::string start = "\r\nm_Map_0:\r\n\r\n";  // 14 characters
  // The line is 39 characters with its CR LF, so after the 14 of the start the next line begins at
  // 53.
  const std::string eight = "  .db $00,$01,$02,$03,$04,$05,$06,$07\r\n";
  const std::string any_line = "expected \"  .db \" and 8 values, or a label ending in \"_Map_N:\" or \"Map_N_End:\"";
  // A miscounted line is reported at its start, but a bad digit at its own value: 14 + 6 for "
  // .db " + 7 values of 4 characters with their commas = 48. Labels lacking a number get the same
  // message as any unknown line.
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
