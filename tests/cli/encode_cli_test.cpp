// plenthor-cli encode and decode run as processes on a temporary folder.
#include <gtest/gtest.h>

#include "tests/support/hex_bytes.hpp"
#include "tests/support/cli_fixture.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

// What encode prints first when the label is empty and the syntax wla.
constexpr const char* kEmptyLabelNote =
    "Without --label every label starts with \"_\", which WLA DX takes as local: no other file reaches it\n";

class CliEncode : public CliFixture {
 protected:
  void MakeSet(const std::string& base, const std::string& map_text) {
    folder_.Write(base + ".til", "0123456789ABCDEF");
    folder_.Write(base + ".map", map_text);
    folder_.Write(base + ".pal", "");
  }
};

TEST_F(CliEncode, EncodesExportSetAndPrintsMessages) {
  MakeSet("level", std::string(512, '0'));
  const ProcessResult result = Run({"encode", "level.pal", "--label", "lvl1"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, "Total MapTile Groups = 8\nRemoving Duplicates\nTotal Unique MapTile Groups = 1\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadText(folder_.File("level.ctil")),
            "\r\nlvl1_XTileData:\r\n\r\n  .db $02,$55,$00,$02,$33,$00,$02,$0F,$00,$82,$00,$FF,$00\r\n"
            "lvl1_XTileData_end:");
  EXPECT_EQ(ReadText(folder_.File("level.cmtl")),
            "\r\nlvl1_XMapData:\r\n\r\n  .db $10,$00,$00,$10,$00,$00\r\nlvl1_XMapData_end:");
}

TEST_F(CliEncode, MissingFilesAndRamOption) {
  folder_.Write("only.map", std::string(512, '0'));
  const ProcessResult result = Run({"encode", folder_.File("only.map"), "--ram", "16"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Tile Data Not Present\nPalette Data Not Present\n" + std::string(kEmptyLabelNote) +
            "No Tile Data\nTotal MapTile Groups = 8\n"
            "Removing Duplicates\nTotal Unique MapTile Groups = 1\nMapTile Data EXCEEDS available RAM by $0010 bytes\n");
}

TEST_F(CliEncode, RefusedExtensionExitsOne) {
  folder_.Write("level.MAP", "");
  const ProcessResult result = Run({"encode", "level.MAP"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, "no dice\nMAP\n");
}

TEST_F(CliEncode, FailureStopsLaterFilesWithExactText) {
  MakeSet("a", std::string(512, '0'));
  MakeSet("b", std::string(508, '0') + "0x00");
  MakeSet("c", std::string(512, '0'));
  const ProcessResult result = Run({"encode", "a.map", "b.map", "c.map"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out, std::string(kEmptyLabelNote) +
                            "Total MapTile Groups = 8\nRemoving Duplicates\nTotal Unique MapTile Groups = 1\n");
  EXPECT_EQ(result.err, "plenthor-cli: b.map: byte 509: '$0x00' is not a valid integer value\n");
  EXPECT_TRUE(Exists(folder_.File("a.cmtl")));
  // b's tiles converted, but its map failed: none of b's listings is written.
  EXPECT_FALSE(Exists(folder_.File("b.ctil")));
  EXPECT_FALSE(Exists(folder_.File("b.cmtl")));
  EXPECT_FALSE(Exists(folder_.File("c.ctil")));

  const ProcessResult missing = Run({"encode", "ghost.til"});
  EXPECT_EQ(missing.exit_status, 1);
  EXPECT_EQ(missing.err, "plenthor-cli: ghost.til: File not found\n");
}

TEST_F(CliEncode, EachFileStartsFromEmptyFields) {
  MakeSet("a", std::string(512, '0'));
  folder_.Write("b.map", std::string(512, '1'));
  const ProcessResult result = Run({"encode", "a.map", "b.map"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_FALSE(Exists(folder_.File("b.ctil"))) << "a.til must not be encoded under b's name";
  EXPECT_NE(result.out.find("No Tile Data"), std::string::npos);
}

TEST_F(CliEncode, UsageHelpAndVersion) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  for (const Case& c : {Case{{}, 2}, Case{{"encode"}, 2}, Case{{"bogus"}, 2}, Case{{"decode", "s", "o", "--planes", "0"}, 2},
                        Case{{"--help"}, 0}, Case{{"encode", "--help"}, 0}, Case{{"--help-all"}, 0},
                        Case{{"--version"}, 0}}) {
    EXPECT_EQ(Run(c.arguments).exit_status, c.status) << ::testing::PrintToString(c.arguments);
  }
  EXPECT_EQ(Run({"--version"}).out, "plenthor-cli " PLENTHOR_VERSION "\n");
}

TEST_F(CliEncode, SyntaxOptionTakesOnlySyntaxNamesAndDefaultsToWla) {
  MakeSet("level", std::string(512, '0'));
  // "1" is the number of a syntax, which the conversion alone would take.
  for (const char* refused : {"tasm", "1", "WLA", ""}) {
    const ProcessResult result = Run({"encode", "level.map", "--syntax", refused});
    EXPECT_EQ(result.exit_status, 2) << refused;
    EXPECT_NE(result.err.find("--syntax"), std::string::npos) << result.err;
    EXPECT_FALSE(Exists(folder_.File("level.ctil"))) << refused;
  }

  const char* kListings[] = {"level.ctil", "level.cmtl", "level.cmp"};
  ASSERT_EQ(Run({"encode", "level.map", "--label", "x"}).exit_status, 0);
  std::vector<std::string> by_default;
  for (const char* listing : kListings) by_default.push_back(ReadText(folder_.File(listing)));
  ASSERT_EQ(Run({"encode", "level.map", "--label", "x", "--syntax", "wla"}).exit_status, 0);
  for (std::size_t i = 0; i < by_default.size(); ++i) EXPECT_EQ(ReadText(folder_.File(kListings[i])), by_default[i]);

  // Each name gives its own notation: two that resemble each other must not serve each other's.
  const std::vector<std::pair<std::string, std::string>> group_listings = {
      {"c", "\r\nconst unsigned char x_XMapData[] = {\r\n\r\n  0x10,0x00,0x00,0x10,0x00,0x00,\r\n"
            "}; /* x_XMapData_end */\r\n"},
      {"pasmo", "\r\nx_XMapData:\r\n\r\n  DEFB 010h,000h,000h,010h,000h,000h\r\nx_XMapData_end:\r\n"},
      {"z80asm", "\r\nx_XMapData:\r\n\r\n  defb $10,$00,$00,$10,$00,$00\r\nx_XMapData_end:\r\n"},
      {"sdas", "  .area _CODE\r\n\r\n_x_XMapData::\r\n\r\n  .db 0x10,0x00,0x00,0x10,0x00,0x00\r\n_x_XMapData_end::\r\n"},
  };
  for (const auto& [syntax, listing] : group_listings) {
    ASSERT_EQ(Run({"encode", "level.map", "--label", "x", "--syntax", syntax}).exit_status, 0) << syntax;
    EXPECT_EQ(ReadText(folder_.File("level.cmtl")), listing) << syntax;
  }
  EXPECT_NE(Run({"encode", "--help"}).out.find("z80asm"), std::string::npos);

  // A label that makes no name in the syntax is refused before anything is written.
  const std::string before = ReadText(folder_.File("level.ctil"));
  const ProcessResult refused = Run({"encode", "level.map", "--label", "my-level", "--syntax", "c"});
  EXPECT_EQ(refused.exit_status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "plenthor-cli: label \"my-level\" makes no name in the c listings: a C name is letters, "
                         "digits and \"_\", not starting with a digit\n");
  EXPECT_EQ(ReadText(folder_.File("level.ctil")), before);
}

// --section is checked against --syntax wherever each stands, before anything is read or written.
TEST_F(CliEncode, SectionIsRefusedWhereTheSyntaxHasNone) {
  MakeSet("level", std::string(512, '0'));
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  const std::vector<Case> refused = {
      {{"--syntax", "pasmo", "--section", "BANK3"}, "pasmo has no sections"},
      {{"--section", "BANK3", "--syntax", "z80asm"}, "z80asm has no sections"},
      {{"--section", "bank 3"}, "is no section name"},
      {{"--section", ""}, "is no section name"},
  };
  for (const Case& c : refused) {
    std::vector<std::string> arguments = {"encode", "level.map", "--label", "x", "--header"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exit_status, 2) << ::testing::PrintToString(c.arguments);
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    for (const char* output : {"level.ctil", "level.cmtl", "level.cmp", "level.inc"}) {
      EXPECT_FALSE(Exists(folder_.File(output))) << output;
    }
  }
  const std::string help = Run({"encode", "--help"}).out;
  for (const char* option : {"--header", "--palette-listing", "--section", "--system"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST_F(CliEncode, HeaderPaletteListingAndSectionAreWrittenWithTheListings) {
  MakeSet("level", std::string(512, '0'));
  folder_.Write("level.pal", "00153F2A" + std::string(24, '0'));
  const ProcessResult result = Run(
      {"encode", "level.til", "--label", "x", "--syntax", "sdas", "--section", "_BANK3", "--header", "--palette-listing"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp", "level.cpal"}) {
    EXPECT_TRUE(ReadText(folder_.File(listing)).starts_with("  .area _BANK3\r\n")) << listing;
  }
  EXPECT_EQ(ReadText(folder_.File("level.cpal")),
            "  .area _BANK3\r\n\r\n_x_Palette::\r\n\r\n  .db 0x00,0x15,0x3F,0x2A,0x00,0x00,0x00,0x00,0x00,0x00,0x00,"
            "0x00,0x00,0x00,0x00,0x00\r\n_x_Palette_end::\r\n");
  EXPECT_NE(ReadText(folder_.File("level.inc")).find("x_GroupRamBytes = 32\r\n"), std::string::npos);
  EXPECT_NE(ReadText(folder_.File("level.h")).find("extern const unsigned char x_Palette[16];\r\n"),
            std::string::npos);
}

// With --system gg the .pal holds colour RAM words and the listing two bytes each, low byte first;
// a palette of the other console is refused naming the option that reads it, and nothing is written.
TEST_F(CliEncode, GameGearPaletteListingHoldsTwoBytesAColour) {
  MakeSet("level", std::string(512, '0'));
  folder_.Write("level.pal", "0FFF012308A0" + std::string(52, '0'));
  const ProcessResult result =
      Run({"encode", "level.til", "--label", "x", "--palette-listing", "--header", "--system", "gg"});
  ASSERT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(ReadText(folder_.File("level.cpal")),
            "\r\nx_Palette:\r\n\r\n  .db $FF,$0F,$23,$01,$A0,$08,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,"
            "$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00\r\nx_Palette_end:\r\n");
  EXPECT_NE(ReadText(folder_.File("level.inc")).find("x_TileCount"), std::string::npos);

  struct Case {
    std::vector<std::string> system;
    std::string palette;
    std::string err;
  };
  const std::vector<Case> refused = {
      {{"--system", "gg"}, std::string(32, '1'),
       "plenthor-cli: level.pal: byte 33: expected 16 or 32 colours of four hex digits (64 or 128 characters), not 32 "
       "characters; that is a Master System palette of 16 colours (--system sms)\n"},
      {{}, std::string(128, '1'),
       "plenthor-cli: level.pal: byte 129: expected 16 or 32 colours of two hex digits (32 or 64 characters), not 128 "
       "characters; that is a Game Gear palette of 32 colours (--system gg)\n"},
  };
  for (const Case& c : refused) {
    for (const char* output : {"level.ctil", "level.cmtl", "level.cmp", "level.cpal"}) {
      std::filesystem::remove(folder_.File(output));
    }
    folder_.Write("level.pal", c.palette);
    std::vector<std::string> arguments = {"encode", "level.til", "--label", "x", "--palette-listing"};
    arguments.insert(arguments.end(), c.system.begin(), c.system.end());
    const ProcessResult refusal = Run(arguments);
    EXPECT_EQ(refusal.exit_status, 1) << refusal.err;
    EXPECT_EQ(refusal.err, c.err);
    for (const char* output : {"level.ctil", "level.cmtl", "level.cmp", "level.cpal"}) {
      EXPECT_FALSE(Exists(folder_.File(output))) << output;
    }
  }
}

// Without --label every label starts with "_": in wla, a line says what WLA DX makes of that.
TEST_F(CliEncode, AnEmptyLabelInWlaIsNoted) {
  MakeSet("level", std::string(512, '0'));
  const std::string note = kEmptyLabelNote;
  struct Case {
    std::vector<std::string> arguments;
    bool noted;
  };
  for (const Case& c : {Case{{}, true}, Case{{"--syntax", "wla"}, true}, Case{{"--label", "x"}, false},
                        Case{{"--syntax", "sdas"}, false}, Case{{"--syntax", "c"}, false}}) {
    std::vector<std::string> arguments = {"encode", "level.map"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = Run(arguments);
    EXPECT_EQ(result.exit_status, 0) << result.err;
    EXPECT_EQ(result.out.starts_with(note), c.noted) << ::testing::PrintToString(c.arguments) << result.out;
  }
}

TEST_F(CliEncode, DecodeRestoresBytesAndRefusesMalformedStreams) {
  folder_.Write("tiles.cbn", HexBytes("02 55 00 02 33 00 02 0F 00 82 00 FF 00"));
  ProcessResult result = Run({"decode", "tiles.cbn", "tiles.raw"});
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(ReadBytes(folder_.File("tiles.raw")), HexBytes("55 33 0F 00 55 33 0F FF"));

  folder_.Write("map.cbn", HexBytes("02 05 82 07 30 00 84 10 11 12 13 00"));
  EXPECT_EQ(Run({"decode", "map.cbn", "map.raw", "--planes", "2"}).exit_status, 0);
  EXPECT_EQ(ReadBytes(folder_.File("map.raw")), HexBytes("05 10 05 11 07 12 30 13"));

  folder_.Write("bad.cbn", HexBytes("80 00 00 00 00"));
  result = Run({"decode", "bad.cbn", "bad.raw"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.err, "plenthor-cli: bad.cbn: Malformed plane stream: empty literal block at offset 0\n");
  EXPECT_FALSE(Exists(folder_.File("bad.raw")));
}

}  // namespace
}  // namespace plenthor::testing
