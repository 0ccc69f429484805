// What a build script relies on, run as plenthor-cli processes: the exit status, the exact error
// line, and the bytes on disk afterwards, which a failure must never leave half updated.
#include <gtest/gtest.h>

#include "tests/support/files_after.hpp"
#include "tests/support/hex_bytes.hpp"
#include "tests/support/platform_expectations.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::cli {
namespace {

using testing::FileContent;
using testing::TempFolder;

// Runs the program once per table row in a fresh folder and compares what it leaves behind with
// the row. Cases builds the table from the listing constants and the byte helpers. The test then
// writes a row's starting files, starts the process, and checks signal, exit status, both output
// texts and the files on disk. Rows share no folder, so their order does not matter. The rows
// expect status 1 when the work itself fails and 2 when the command line is refused.
struct ScriptCase {
  const char* name;
  std::vector<FileContent> before;
  std::vector<std::string> arguments;
  // Left at its defaults both output texts are captured; a row sets output_closed to run without a
  // reader for standard output.
  testing::ProcessStreams streams;
  int exit_status;
  std::string out;  // not checked when standard output is closed
  std::string err;
  std::vector<FileContent> after;  // the whole content of each, inputs included
  // Names that must not exist after the run, such as the output a failed command would have made.
  std::vector<std::string> absent;
};

// Copies byte for byte, zero bytes included, so that a binary stream can be compared as file
// content.
std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Writes each entry low byte first: 0x12AB becomes AB 12, and 256 entries make a 512-byte map.
std::string RawEntries(std::size_t count, unsigned value) {
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
  }
  return bytes;
}

// Sixteen hex digits are two tile rows of eight pixels. Bit 0 of the colours 0 to 7 gives
// 01010101, which is $55; the next bits give $33, $0F and $00. The second row, 8 to F, differs in
// its last plane alone, $FF.
const std::string kTiles = "0123456789ABCDEF";
// Four digits make one map entry, so 512 digits are 128 entries: 32 across and 4 down, the
// smallest map with whole rows of 4 x 4 groups.
const std::string kMap = std::string(512, '0');
// The four planes of kTiles one after another, each closed by $00: $02,$55 is a run of two, and
// $82,$00,$FF is two bytes taken literally.
const std::string kTileListing =
    "\r\nlvl1_XTileData:\r\n\r\n  .db $02,$55,$00,$02,$33,$00,$02,$0F,$00,$82,$00,$FF,$00\r\nlvl1_XTileData_end:";
// The one unique group has 16 entries of two bytes. Low and high bytes are packed as two planes,
// each a run of 16 ($10) zeros with its closing $00.
const std::string kGroupListing = "\r\nlvl1_XMapData:\r\n\r\n  .db $10,$00,$00,$10,$00,$00\r\nlvl1_XMapData_end:";
// One index byte for each of the map's 8 groups, all pointing at group 0.
const std::string kIndexListing = "\r\nlvl1_Map_0:\r\n\r\n  .db $00,$00,$00,$00,$00,$00,$00,$00\r\n";
// 128 entries divided by 16 a group gives 8 groups, and since all entries are equal one remains.
const std::string kMapLines = "Total MapTile Groups = 8\nRemoving Duplicates\nTotal Unique MapTile Groups = 1\n";
// What encode says first, once, when the label is empty and the syntax wla.
const std::string kEmptyLabelNote =
    "Without --label every label starts with \"_\", which WLA DX takes as local: no other file reaches it\n";

// The listings start with recognisable old text, so a row can tell replaced files from untouched
// ones: the closed-output row expects new listings, the --ram typo row expects the old text. The
// palette file is empty, which still counts as present.
std::vector<FileContent> SetWithEarlierListings() {
  return {{"level.til", kTiles},         {"level.map", kMap},          {"level.pal", ""},
          {"level.ctil", "earlier ctil"}, {"level.cmtl", "earlier cmtl"}, {"level.cmp", "earlier cmp"}};
}

// Byte positions in the expected errors count from 1. Eight digits before the CR put it at byte 9,
// and 124 digits before the invisible character put its four-character entry at byte 125. That
// entry is quoted whole, so the "0" after the three escaped bytes belongs to it.
std::vector<ScriptCase> Cases() {
  const testing::ProcessStreams captured;
  testing::ProcessStreams closed_output;
  closed_output.output_closed = true;
  // The same bytes as kTileListing, in binary. The row that decodes onto its own input needs a
  // valid stream, so that nothing but the clash of names can make it fail.
  const std::string stream = Text(testing::HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00"));
  // 256 equal entries make 16 groups, one of them unique. These lines are expected even when the
  // output cannot be created, because the counts are printed first.
  const std::string groups_lines = "total groups = 16\ntotal unique groups = 1\n";
  // In the second refused groups row the output is "x", whose index file "x.etr" is the input, so
  // both output names have to be compared with it. In the row with the missing file, the note on
  // the empty label appears once although two maps are encoded before the failure.
  return {
      {"a reader that went away changes nothing on disk",
       SetWithEarlierListings(),
       {"encode", "level.map", "--label", "lvl1"},
       closed_output,
       0,
       "",
       "",
       {{"level.ctil", kTileListing}, {"level.cmtl", kGroupListing}, {"level.cmp", kIndexListing}},
       {}},
      {"a reader that went away still gets the failure's status",
       {{"only.pal", ""}},
       {"encode", "only.pal"},
       closed_output,
       1,
       "",
       "plenthor-cli: only.pal: no tile or map data to encode\n",
       {},
       {"only.ctil", "only.cmtl", "only.cmp"}},
      {"groups onto its own input, refused before it is read",
       {{"map.bin", RawEntries(256, 0x12AB)}},
       {"groups", "map.bin", "map.bin"},
       captured,
       1,
       "",
       "plenthor-cli: The output file is the input file: map.bin\n",
       {{"map.bin", RawEntries(256, 0x12AB)}},
       {"map.bin.etr"}},
      {"groups with its index file onto its input, refused before it is read",
       {{"x.etr", RawEntries(256, 0x12AB)}},
       {"groups", "x.etr", "x"},
       captured,
       1,
       "",
       "plenthor-cli: The output file is the input file: x.etr\n",
       {{"x.etr", RawEntries(256, 0x12AB)}},
       {"x"}},
      {"decode onto its own stream",
       {{"s.cbn", stream}},
       {"decode", "s.cbn", "./s.cbn"},
       captured,
       1,
       "",
       "plenthor-cli: The output file is the input file: ./s.cbn\n",
       {{"s.cbn", stream}},
       {}},
      {"encode names the file that is missing",
       {{"a.til", kTiles}, {"a.map", kMap}, {"b.til", kTiles}, {"b.map", kMap}},
       {"encode", "a.map", "b.map", "nosuch.map"},
       captured,
       1,
       "Palette Data Not Present\n" + kEmptyLabelNote + kMapLines + "Palette Data Not Present\n" + kMapLines,
       "plenthor-cli: nosuch.map: File not found\n",
       {},
       {"nosuch.ctil"}},
      {"groups names the output it cannot create, after the counts",
       {{"m.bin", RawEntries(256, 7)}},
       {"groups", "m.bin", "nodir/out.bin"},
       captured,
       1,
       groups_lines,
       std::string("plenthor-cli: nodir/out.bin: ") + testing::kMissingOutputFolderText + "\n",
       {{"m.bin", RawEntries(256, 7)}},
       {}},
      {"a CR in a tile file is shown escaped, with the file and the byte",
       {{"art/level.til", "0000FFFF\r\n000000"}},
       {"encode", "art/level.til", "--label", "lvl1"},
       captured,
       1,
       "Map Data Not Present\nPalette Data Not Present\n",
       "plenthor-cli: art/level.til: byte 9: '$\\r' is not a valid integer value\n",
       {},
       {"art/level.ctil"}},
      {"a NUL does not cut the line short",
       {{"zero.til", std::string("0123\0" "567", 8)}},
       {"hex2tile", "zero.til"},
       captured,
       1,
       "",
       "plenthor-cli: zero.til: byte 5: '$\\x00' is not a valid integer value\n",
       {},
       {"zero.til.bin"}},
      {"a byte that is no UTF-8 is escaped",
       {{"high.til", "01\xE9" "34567"}},
       {"hex2tile", "high.til"},
       captured,
       1,
       "",
       "plenthor-cli: high.til: byte 3: '$\\xE9' is not a valid integer value\n",
       {},
       {"high.til.bin"}},
      {"an invisible character is escaped byte by byte",
       {{"level.map", std::string(124, '0') + "\xEF\xBB\xBF" "0" + std::string(384, '0')}},
       {"encode", "level.map"},
       captured,
       1,
       "Tile Data Not Present\nPalette Data Not Present\n" + kEmptyLabelNote + "No Tile Data\n",
       "plenthor-cli: level.map: byte 125: '$\\xEF\\xBB\\xBF0' is not a valid integer value\n",
       {},
       {"level.cmtl", "level.cmp"}},
      {"printable UTF-8 in a name passes unchanged",
       {},
       {"compress", "h\xC3\xA9llo.bin"},
       captured,
       1,
       "",
       "plenthor-cli: h\xC3\xA9llo.bin: File not found\n",
       {},
       {}},
      {"encode with neither tiles nor map fails after its lines",
       {{"only.pal", ""}},
       {"encode", "only.pal"},
       captured,
       1,
       "Tile Data Not Present\nMap Data Not Present\n" + kEmptyLabelNote + "No Tile Data\nNo Map Data\n",
       "plenthor-cli: only.pal: no tile or map data to encode\n",
       {},
       {"only.ctil", "only.cmtl", "only.cmp"}},
      {"a RAM budget typo stops before any listing is touched",
       SetWithEarlierListings(),
       {"encode", "level.map", "--ram", "$D0O"},
       captured,
       2,
       "",
       "plenthor-cli: --ram: '$D0O' is not a valid integer value (see plenthor-cli --help)\n",
       {{"level.ctil", "earlier ctil"}, {"level.cmtl", "earlier cmtl"}, {"level.cmp", "earlier cmp"}},
       {}},
      {"a RAM budget is checked when there is no map",
       {{"only.til", kTiles}},
       {"encode", "only.til", "--ram", "lots"},
       captured,
       2,
       "",
       "plenthor-cli: --ram: 'lots' is not a valid integer value (see plenthor-cli --help)\n",
       {},
       {"only.ctil"}},
      {"an unknown subcommand is named",
       {},
       {"bogus", "level.map"},
       captured,
       2,
       "",
       "plenthor-cli: unknown subcommand 'bogus' (one of encode, decode, groups, bin2asm, hex2tile, compress, preview, rom, import)\n",
       {},
       {}},
      {"a usage error carries the program's name",
       {{"map.bin", RawEntries(256, 7)}},
       {"groups", "map.bin"},
       captured,
       2,
       "",
       "plenthor-cli: OUTPUT is required (see plenthor-cli --help)\n",
       {},
       {"map.bin.etr"}},
  };
}

TEST(BuildScriptCli, ExitStatusErrorLineAndFilesAfterwards) {
  for (const ScriptCase& c : Cases()) {
    TempFolder folder;
    for (const FileContent& file : c.before) {
      // Creates "art" whatever folder the name holds, which fits the one slashed starting name in
      // the table; a row with another folder needs this line changed.
      if (file.name.find('/') != std::string::npos) std::filesystem::create_directories(folder.path() / "art");
      folder.Write(file.name, file.content);
    }
    const testing::ProcessResult result = testing::RunCli(c.arguments, folder.path(), c.streams);
    // On POSIX a write to a pipe without a reader raises SIGPIPE, which ends a process by default.
    // Signal 0 shows that the program ended by itself, so its exit status means something.
    EXPECT_EQ(result.signal, 0) << c.name;
    EXPECT_EQ(result.exit_status, c.exit_status) << c.name;
    // With standard output closed there is no text to compare, and those rows leave out empty; the
    // error text is still compared in full.
    if (!c.streams.output_closed) {
      EXPECT_EQ(result.out, c.out) << c.name;
    }
    EXPECT_EQ(result.err, c.err) << c.name;
    testing::ExpectFilesAfter(folder, c.after, c.absent, c.name);
  }
}

}  // namespace
}  // namespace plenthor::cli
