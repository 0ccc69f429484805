// encode --syntax checked by the tools its listings are for: each listing, assembled or compiled by
// its syntax's own assembler or C compiler, must give exactly the bytes of the default listing, in
// the same blocks under the same labels; each header must give the set's counts to a program that
// includes it, and a section must take the listings' bytes where the linker places it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/cli_fixture.hpp"
#include "tests/support/listing_values.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kListingSuffixes[] = {".ctil", ".cmtl", ".cmp", ".cpal"};

// A start label of the default listing and the bytes up to the next label.
struct Block {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// Reads the default listing's labels: every label line names a block unless it is an end label.
std::vector<Block> DefaultBlocks(const std::string& listing) {
  std::vector<Block> blocks;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.back() != ':') continue;
    const std::string name = line.substr(0, line.size() - 1);
    if (!name.ends_with("_end") && !name.ends_with("_End")) blocks.push_back({name, {}});
  }
  std::size_t block = 0;
  std::istringstream again(listing);
  while (std::getline(again, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.ends_with(":")) {
      const std::string name = line.substr(0, line.size() - 1);
      for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].name == name) block = i;
      }
    } else if (line.starts_with("  .db ")) {
      const std::vector<std::uint8_t> bytes = ListingBytes(line);
      blocks.at(block).bytes.insert(blocks[block].bytes.end(), bytes.begin(), bytes.end());
    }
  }
  return blocks;
}

std::vector<std::uint8_t> AllBytes(const std::vector<Block>& blocks) {
  std::vector<std::uint8_t> bytes;
  for (const Block& block : blocks) bytes.insert(bytes.end(), block.bytes.begin(), block.bytes.end());
  return bytes;
}

// Every label of the default listing, end labels included.
std::vector<std::string> DefaultLabels(const std::string& listing) {
  std::vector<std::string> labels;
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.ends_with(":")) labels.push_back(line.substr(0, line.size() - 1));
  }
  return labels;
}

// The program's full path from PATH, or "" when it is not installed.
std::string ProgramPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    std::error_code error;
    if (!folder.empty() && fs::exists(fs::path(folder) / program, error)) return Utf8String(fs::path(folder) / program);
  }
  return {};
}

// Runs a tool in `folder`; a failure fails the test with what the tool said.
bool Tool(const fs::path& folder, const std::string& program, const std::vector<std::string>& arguments) {
  const ProcessResult result = RunProcess(ProgramPath(program), arguments, folder);
  EXPECT_EQ(result.exit_status, 0) << program << " failed:\n" << result.out << result.err;
  return result.exit_status == 0;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

// What a built listing holds, in the form it is compared in: all bytes, or each block by name.
using Build = std::function<std::string(const fs::path& folder, const std::string& listing,
                                        const std::string& default_listing)>;

std::string Bytes(const fs::path& file) { return Hex(ReadBytes(Utf8String(file))); }

std::string BytesOf(const std::vector<Block>& blocks) { return Hex(AllBytes(blocks)); }

std::string BlocksText(const std::vector<Block>& blocks) {
  std::string text;
  for (const Block& block : blocks) text += block.name + " " + Hex(block.bytes) + "\n";
  return text;
}

// An Intel hex image from sdldz80 as plain bytes from address 0.
std::string IhxBytes(const fs::path& folder, const std::string& ihx) {
  if (!Tool(folder, "z80-unknown-coff-objcopy", {"-I", "ihex", "-O", "binary", ihx, "image.bin"})) return {};
  return fs::exists(folder / "image.bin") ? Bytes(folder / "image.bin") : std::string();
}

struct Client {
  const char* syntax;
  std::vector<std::string> programs;
  // Builds the listing and says what it holds; the expected form is made from the default listing.
  Build build;
  std::function<std::string(const std::vector<Block>&)> expected = BytesOf;
};

std::vector<Client> Clients() {
  return {
      {"wla", {"z80-unknown-coff-as", "z80-unknown-coff-objcopy"},
       [](const fs::path& folder, const std::string& listing, const std::string&) {
         if (!Tool(folder, "z80-unknown-coff-as", {"-o", "listing.o", listing})) return std::string();
         if (!Tool(folder, "z80-unknown-coff-objcopy", {"-O", "binary", "listing.o", "listing.bin"})) return std::string();
         return Bytes(folder / "listing.bin");
       }},
      // Linked with a C module that takes the address of every label, as a C program would.
      {"sdas", {"sdasz80", "sdldz80", "sdcc", "z80-unknown-coff-objcopy"},
       [](const fs::path& folder, const std::string& listing, const std::string& default_listing) {
         if (!Tool(folder, "sdasz80", {"-o", "listing.rel", listing})) return std::string();
         std::string c = "#include <stddef.h>\n";
         std::string table = "const void *const labels[] = {NULL";
         for (const std::string& label : DefaultLabels(default_listing)) {
           c += "extern const unsigned char " + label + "[];\n";
           table += ", " + label;
         }
         WriteFile(Utf8String(folder / "labels.c"), c + table + "};\n");
         if (!Tool(folder, "sdcc", {"-mz80", "-c", "labels.c"})) return std::string();
         if (!Tool(folder, "sdldz80", {"-i", "reached.ihx", "listing.rel", "labels.rel"})) return std::string();
         if (!Tool(folder, "sdldz80", {"-i", "listing.ihx", "listing.rel"})) return std::string();
         return IhxBytes(folder, "listing.ihx");
       }},
      {"pasmo", {"pasmo"},
       [](const fs::path& folder, const std::string& listing, const std::string&) {
         if (!Tool(folder, "pasmo", {listing, "listing.bin"})) return std::string();
         return Bytes(folder / "listing.bin");
       }},
      {"z80asm", {"z80asm"},
       [](const fs::path& folder, const std::string& listing, const std::string&) {
         if (!Tool(folder, "z80asm", {"-i", listing, "-o", "listing.bin"})) return std::string();
         return fs::exists(folder / "listing.bin") ? Bytes(folder / "listing.bin") : std::string();
       }},
      // gcc: each array by its name, so the bytes must stand under the right label.
      {"c", {"gcc"},
       [](const fs::path& folder, const std::string& listing, const std::string& default_listing) {
         std::string main = "#include <stdio.h>\n#include \"" + listing + "\"\nint main(void) {\n  size_t i;\n";
         for (const Block& block : DefaultBlocks(default_listing)) {
           main += "  printf(\"" + block.name + " \");\n  for (i = 0; i < sizeof " + block.name +
                   "; ++i) printf(\"%02X\", " + block.name + "[i]);\n  printf(\"\\n\");\n";
         }
         WriteFile(Utf8String(folder / "main.c"), main + "  return 0;\n}\n");
         if (!Tool(folder, "gcc", {"-std=c99", "-Wall", "-Wextra", "-pedantic-errors", "-Werror", "-o", "dump",
                                   "main.c"})) {
           return std::string();
         }
         const ProcessResult run = RunProcess(Utf8String(folder / "dump"), {}, folder);
         EXPECT_EQ(run.exit_status, 0);
         return run.out;
       },
       BlocksText},
      // sdcc: the arrays are placed in the order they are defined, so the image is every byte in order.
      {"c", {"sdcc", "sdldz80", "z80-unknown-coff-objcopy"},
       [](const fs::path& folder, const std::string& listing, const std::string&) {
         WriteFile(Utf8String(folder / "arrays.c"), "#include \"" + listing + "\"\n");
         if (!Tool(folder, "sdcc", {"-mz80", "-c", "arrays.c"})) return std::string();
         if (!Tool(folder, "sdldz80", {"-i", "arrays.ihx", "arrays.rel"})) return std::string();
         return IhxBytes(folder, "arrays.ihx");
       }},
  };
}

// An export set: tile and map hex text, and the label to encode it with.
struct ExportSet {
  std::string name;
  std::string tiles;
  std::string map;
  std::string label;
  std::string palette = "00153F2A0102030405060708090A0B0C0D0E0F101112131415161718191A1B1C";
};

std::string ReadExample(const char* name) { return ReadText(std::string(PLENTHOR_EXAMPLES_DIR) + "/" + name); }

// Tiles of long runs broken by noise, so the streams hold run and literal blocks; a map of `group_rows`
// rows of 4 x 4 groups drawn from a few, so groups repeat.
ExportSet Generated(const std::string& name, unsigned seed, std::size_t tile_count, std::size_t group_rows,
                    const std::string& label) {
  std::mt19937 random(seed);
  ExportSet set{name, "", "", label};
  static constexpr char kDigits[] = "0123456789abcdefABCDEF";
  char colour = '0';
  for (std::size_t i = 0; i < tile_count * 64; ++i) {
    if (random() % 23 == 0) colour = kDigits[random() % 22];
    set.tiles += random() % 5 == 0 ? kDigits[random() % 22] : colour;
  }
  std::vector<unsigned> kinds(40);
  for (unsigned& kind : kinds) kind = random() % 0x10000;
  for (std::size_t entry = 0; entry < group_rows * 4 * 32; ++entry) {
    const std::size_t group = (entry / 128) * 8 + (entry % 32) / 4;
    char text[8];
    std::snprintf(text, sizeof text, "%04x", kinds[(group * 7 + (entry % 4)) % kinds.size()] ^ unsigned(group % 3));
    set.map += text;
  }
  return set;
}

std::vector<ExportSet> Sets() {
  return {
      {"example", ReadExample("level.til"), ReadExample("level.map"), "lvl1", ReadExample("level.pal")},
      // 12 lines of indices: two whole sections, the listing ends after an end label.
      Generated("whole", 7, 40, 12, "stage_2"),
      // 7 lines: a whole section and an open one; few tiles, a short last value line.
      Generated("open", 11, 3, 7, "b"),
      // A label that is a suffix alone.
      Generated("nolabel", 5, 9, 13, ""),
  };
}

// The line that only wla prints for an empty label.
std::string WithoutWlaNote(const std::string& out) {
  const std::string note = "Without --label";
  if (!out.starts_with(note)) return out;
  return out.substr(out.find('\n') + 1);
}

// The tools of `clients` that are not installed, or "".
std::string MissingTools(const std::vector<Client>& clients) {
  std::string missing;
  for (const Client& client : clients) {
    for (const std::string& program : client.programs) {
      if (ProgramPath(program).empty()) missing += " " + program + " (for " + client.syntax + ")";
    }
  }
  return missing;
}

class SyntaxClients : public CliFixture {
 protected:
  // Writes the set into the folder named `case_name` and encodes it with `options` after its label.
  fs::path Encoded(const ExportSet& set, const std::string& case_name, const std::vector<std::string>& options,
                   std::string* out = nullptr) {
    const fs::path folder = folder_.path() / case_name;
    fs::create_directories(folder);
    folder_.Write(case_name + "/level.til", set.tiles);
    folder_.Write(case_name + "/level.map", set.map);
    folder_.Write(case_name + "/level.pal", set.palette);
    std::vector<std::string> arguments = {"encode", "level.map", "--label", set.label};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ProcessResult run = RunCli(arguments, folder);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    if (out) *out = run.out;
    return folder;
  }
};

TEST_F(SyntaxClients, EachSyntaxBuildsToTheDefaultListingsBytes) {
  const std::string missing = MissingTools(Clients());
  if (!missing.empty()) GTEST_SKIP() << "missing:" << missing << "; scripts/install-deps.sh --syntaxes installs them";

  for (const ExportSet& set : Sets()) {
    const fs::path wla_folder = folder_.path() / set.name / "default";
    fs::create_directories(wla_folder);
    folder_.Write(set.name + "/default/level.til", set.tiles);
    folder_.Write(set.name + "/default/level.map", set.map);
    folder_.Write(set.name + "/default/level.pal", set.palette);
    const ProcessResult encoded = RunCli({"encode", "level.map", "--label", set.label, "--palette-listing"}, wla_folder);
    ASSERT_EQ(encoded.exit_status, 0) << set.name << ": " << encoded.err;

    for (const Client& client : Clients()) {
      const std::string case_name = set.name + "/" + client.syntax + "-" + client.programs.front();
      SCOPED_TRACE(case_name);
      const fs::path folder = folder_.path() / set.name / (std::string(client.syntax) + "-" + client.programs.front());
      fs::create_directories(folder);
      folder_.Write(case_name + "/level.til", set.tiles);
      folder_.Write(case_name + "/level.map", set.map);
      folder_.Write(case_name + "/level.pal", set.palette);
      const ProcessResult run =
          RunCli({"encode", "level.map", "--label", set.label, "--syntax", client.syntax, "--palette-listing"}, folder);
      ASSERT_EQ(run.exit_status, 0) << run.err;
      EXPECT_EQ(WithoutWlaNote(run.out), WithoutWlaNote(encoded.out)) << "the set's messages do not depend on the syntax";
      for (const char* suffix : kListingSuffixes) {
        SCOPED_TRACE(suffix);
        const std::string default_listing = ReadText(Utf8String(wla_folder / (std::string("level") + suffix)));
        const std::vector<Block> blocks = DefaultBlocks(default_listing);
        ASSERT_FALSE(blocks.empty()) << "every set lists some bytes in each listing";
        EXPECT_EQ(client.build(folder, std::string("level") + suffix, default_listing), client.expected(blocks));
      }
    }
  }
}

// The counts a header must give, from the set's own text and encode's message: the tiles, the
// unique groups, the map rows, the group rows and the groups' RAM bytes, as little-endian words.
std::string ExpectedCounts(const ExportSet& set, const std::string& messages) {
  const std::string unique_line = "Total Unique MapTile Groups = ";
  const std::size_t at = messages.find(unique_line);
  const unsigned unique = at == std::string::npos ? 0 : std::stoul(messages.substr(at + unique_line.size()));
  const std::size_t map_rows = set.map.size() / 4 / 32;
  const std::vector<std::size_t> counts = {(set.tiles.size() / 2 + 31) / 32, unique, map_rows, map_rows / 4, 32 * unique};
  std::vector<std::uint8_t> bytes;
  for (const std::size_t count : counts) {
    bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
  }
  return Hex(bytes);
}

// The five counts' names after the label, as the header names them.
std::string CountNames(const std::string& label, const std::string& before = "") {
  std::string names;
  for (const char* count : {"_TileCount", "_UniqueGroupCount", "_MapRows", "_GroupRows", "_GroupRamBytes"}) {
    names += (names.empty() ? "" : ", ") + before + label + count;
  }
  return names;
}

// Each assembler includes BASE.inc and lists the counts as words; C includes BASE.h before the
// listings, so a size it declares that differs from the listing's array fails to compile.
TEST_F(SyntaxClients, EachHeaderGivesItsToolTheSetsCounts) {
  struct HeaderClient {
    const char* syntax;
    std::vector<std::string> programs;
    // Builds a program of the counts in `folder` and gives its bytes (C: its output).
    std::function<std::string(const fs::path& folder, const ExportSet& set)> build;
  };
  const auto assembled = [](const std::string& program, const std::vector<std::string>& arguments, const fs::path& folder,
                            const std::string& source) {
    WriteFile(Utf8String(folder / "counts.asm"), source);
    if (!Tool(folder, program, arguments)) return std::string();
    return fs::exists(folder / "counts.bin") ? Bytes(folder / "counts.bin") : std::string();
  };
  const std::vector<HeaderClient> clients = {
      {"wla", {"z80-unknown-coff-as", "z80-unknown-coff-objcopy"},
       [](const fs::path& folder, const ExportSet& set) {
         WriteFile(Utf8String(folder / "counts.s"), ".include \"level.inc\"\n  .dw " + CountNames(set.label) + "\n");
         if (!Tool(folder, "z80-unknown-coff-as", {"-o", "counts.o", "counts.s"})) return std::string();
         if (!Tool(folder, "z80-unknown-coff-objcopy", {"-O", "binary", "counts.o", "counts.bin"})) return std::string();
         return Bytes(folder / "counts.bin");
       }},
      {"pasmo", {"pasmo"},
       [&](const fs::path& folder, const ExportSet& set) {
         return assembled("pasmo", {"counts.asm", "counts.bin"}, folder,
                          "  INCLUDE \"level.inc\"\n  DEFW " + CountNames(set.label) + "\n");
       }},
      {"z80asm", {"z80asm"},
       [&](const fs::path& folder, const ExportSet& set) {
         return assembled("z80asm", {"-i", "counts.asm", "-o", "counts.bin"}, folder,
                          "  include \"level.inc\"\n  defw " + CountNames(set.label) + "\n");
       }},
      // The counts module comes first in _CODE, and reaches a listing's label through the header's
      // .globl; C reaches the same labels through BASE.h.
      {"sdas", {"sdasz80", "sdldz80", "sdcc", "z80-unknown-coff-objcopy"},
       [](const fs::path& folder, const ExportSet& set) {
         WriteFile(Utf8String(folder / "counts.s"), "  .include \"level.inc\"\n  .area _CODE\n  .dw " +
                                                        CountNames(set.label) + "\n  .dw _" + set.label + "_Map_0\n");
         WriteFile(Utf8String(folder / "reach.c"), "#include \"level.h\"\nconst unsigned char *const reached[] = {" +
                                                       set.label + "_XTileData, " + set.label + "_XMapData, " + set.label +
                                                       "_Map_0, " + set.label + "_Palette};\nconst unsigned int counts[] = {" +
                                                       CountNames(set.label) + "};\n");
         for (const std::string file : {"counts", "level_ctil", "level_cmtl", "level_cmp", "level_cpal"}) {
           const std::string source = file == "counts" ? "counts.s" : "level." + file.substr(6);
           if (!Tool(folder, "sdasz80", {"-o", file + ".rel", source})) return std::string();
         }
         if (!Tool(folder, "sdcc", {"-mz80", "-c", "reach.c"})) return std::string();
         if (!Tool(folder, "sdldz80", {"-i", "counts.ihx", "counts.rel", "level_ctil.rel", "level_cmtl.rel",
                                       "level_cmp.rel", "level_cpal.rel", "reach.rel"})) {
           return std::string();
         }
         return IhxBytes(folder, "counts.ihx").substr(0, 20);
       }},
      {"c", {"gcc"},
       [](const fs::path& folder, const ExportSet& set) {
         std::string main = "#include <stdio.h>\n#include \"level.h\"\n";
         for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp", "level.cpal"}) {
           main += "#include \"" + std::string(listing) + "\"\n";
         }
         main += "int main(void) {\n  const unsigned counts[] = {" + CountNames(set.label) +
                 "};\n  size_t i;\n  for (i = 0; i < 5; ++i) printf(\"%02X%02X\", counts[i] & 0xFF, counts[i] >> 8);\n"
                 "  return 0;\n}\n";
         WriteFile(Utf8String(folder / "main.c"), main);
         if (!Tool(folder, "gcc", {"-std=c99", "-Wall", "-Wextra", "-pedantic-errors", "-Werror", "-o", "counts",
                                   "main.c"})) {
           return std::string();
         }
         const ProcessResult run = RunProcess(Utf8String(folder / "counts"), {}, folder);
         EXPECT_EQ(run.exit_status, 0);
         return run.out;
       }},
      {"c", {"sdcc"},
       [](const fs::path& folder, const ExportSet& set) {
         std::string source = "#include \"level.h\"\n";
         for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp", "level.cpal"}) {
           source += "#include \"" + std::string(listing) + "\"\n";
         }
         WriteFile(Utf8String(folder / "counts.c"), source + "const unsigned int counts[] = {" + CountNames(set.label) + "};\n");
         // The counts' words are the last constant data, after every array of the listings.
         if (!Tool(folder, "sdcc", {"-mz80", "-c", "counts.c"})) return std::string();
         if (!Tool(folder, "sdldz80", {"-i", "counts.ihx", "counts.rel"})) return std::string();
         const std::string image = IhxBytes(folder, "counts.ihx");
         return image.size() < 20 ? image : image.substr(image.size() - 20);
       }},
  };
  std::vector<Client> tools;
  for (const HeaderClient& client : clients) tools.push_back({client.syntax, client.programs, {}});
  const std::string missing = MissingTools(tools);
  if (!missing.empty()) GTEST_SKIP() << "missing:" << missing << "; scripts/install-deps.sh --syntaxes installs them";

  for (const ExportSet& set : Sets()) {
    for (const HeaderClient& client : clients) {
      const std::string case_name = set.name + "/header-" + client.syntax + "-" + client.programs.front();
      SCOPED_TRACE(case_name);
      std::string messages;
      const fs::path folder =
          Encoded(set, case_name, {"--syntax", client.syntax, "--header", "--palette-listing"}, &messages);
      EXPECT_EQ(client.build(folder, set), ExpectedCounts(set, messages));
    }
  }
}

// An Intel hex image's first data record's address.
unsigned FirstAddress(const fs::path& ihx) {
  const std::string text = ReadText(Utf8String(ihx));
  return text.size() > 7 && text[0] == ':' ? std::stoul(text.substr(3, 4), nullptr, 16) : 0xFFFFFFFF;
}

// sdldz80 places a section where -b puts it: the listings' bytes, all of them, start there.
TEST_F(SyntaxClients, ASectionGoesWhereTheLinkerPlacesIt) {
  const std::vector<Client> clients = {
      {"sdas", {"sdasz80", "sdldz80", "z80-unknown-coff-objcopy"}, {}},
      {"c", {"sdcc", "sdldz80", "z80-unknown-coff-objcopy"}, {}},
  };
  const std::string missing = MissingTools(clients);
  if (!missing.empty()) GTEST_SKIP() << "missing:" << missing << "; scripts/install-deps.sh --syntaxes installs them";

  const ExportSet set = Sets().front();
  const fs::path plain = Encoded(set, "section/plain", {"--palette-listing"});
  std::string expected;
  for (const char* suffix : kListingSuffixes) {
    expected += BytesOf(DefaultBlocks(ReadText(Utf8String(plain / (std::string("level") + suffix)))));
  }
  // sdas names the area itself; sdcc puts "_" before the segment's name.
  const fs::path sdas = Encoded(set, "section/sdas", {"--syntax", "sdas", "--section", "_BANK3", "--palette-listing"});
  std::vector<std::string> objects;
  for (const char* suffix : kListingSuffixes) {
    const std::string object = std::string("level_") + (suffix + 1) + ".rel";
    ASSERT_TRUE(Tool(sdas, "sdasz80", {"-o", object, std::string("level") + suffix}));
    objects.push_back(object);
  }
  std::vector<std::string> link = {"-b", "_BANK3=0x8000", "-i", "banked.ihx"};
  link.insert(link.end(), objects.begin(), objects.end());
  ASSERT_TRUE(Tool(sdas, "sdldz80", link));
  EXPECT_EQ(FirstAddress(sdas / "banked.ihx"), 0x8000u);
  EXPECT_EQ(IhxBytes(sdas, "banked.ihx"), expected);

  const fs::path c = Encoded(set, "section/c", {"--syntax", "c", "--section", "BANK3", "--palette-listing"});
  std::string source;
  for (const char* suffix : kListingSuffixes) source += "#include \"level" + std::string(suffix) + "\"\n";
  WriteFile(Utf8String(c / "bank3.c"), source);
  ASSERT_TRUE(Tool(c, "sdcc", {"-mz80", "-c", "bank3.c"}));
  ASSERT_TRUE(Tool(c, "sdldz80", {"-b", "_BANK3=0x8000", "-i", "banked.ihx", "bank3.rel"}));
  EXPECT_EQ(FirstAddress(c / "banked.ihx"), 0x8000u);
  EXPECT_EQ(IhxBytes(c, "banked.ihx"), expected);
}

}  // namespace
}  // namespace plenthor::testing
