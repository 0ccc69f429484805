// Every command that stops before its output step leaves an earlier output of the same name byte for byte.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/runtime_error.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/bin_to_listing.hpp"
#include "tools/four_compression.hpp"
#include "tools/hex_to_tile.hpp"
#include "tools/map_group_tool.hpp"
#include "tools/stream_decode.hpp"

namespace plenthor {
namespace {

using testing::TempFolder;

// A map text of `rows` 32-entry rows whose groups all differ.
std::string DistinctGroupsMap(std::size_t rows) {
  std::string text;
  for (std::size_t index = 0; index < rows * 32; ++index) {
    // Each 4x4 block of entries gets its own number: index / 128 picks the band of four rows and
    // (index % 32) / 4 the column of the block. Entry 132 gives 1 * 8 + 1 = 9, written as 0009.
    const std::size_t group = (index / 128) * 8 + (index % 32) / 4;
    // Room for any size_t, so the compiler need not prove the group count small.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%04zX", group);
    text += digits;
  }
  return text;
}

// Two zero bytes for each entry, so 192 entries make 384 bytes; the explicit count is what lets
// the string hold zeros.
std::string RawEntries(std::size_t entries) { return std::string(entries * 2, '\0'); }

// A null error accepts any std::exception; otherwise its text must match exactly. run is given the
// folder because the folder is made only when the case is executed.
struct FailureCase {
  const char* name;
  std::vector<std::pair<const char*, std::string>> inputs;  // files made before the run
  std::vector<const char*> earlier_outputs;                 // files that must stay as they were
  std::function<void(const TempFolder&)> run;
  const char* error;
};

std::vector<FailureCase> Cases() {
  const auto map_run = [](std::string ram) {
    return [ram](const TempFolder& f) {
      common::MessageLines lines;
      testing::EncodeMapAlone(f.File("level.map"), ram, "l", f.File("level"), lines);
    };
  };
  const auto groups_run = [](const TempFolder& f) {
    common::MessageLines lines;
    tools::EncodeMapGroups(
        {.input_file = f.File("map.raw")}, [&f] { return std::optional<std::string>(f.File("out.bin")); }, lines);
  };
  return {
      {"tile bad digit", {{"level.til", "0123456\n"}}, {"level.ctil"},
       [](const TempFolder& f) {
         testing::EncodeTilesAlone(f.File("level.til"), "l", f.File("level"));
       },
       "'$\n' is not a valid integer value"},
      {"map bad digit", {{"level.map", std::string(508, '0') + "zzzz"}}, {"level.cmtl", "level.cmp"}, map_run("$D00"),
       "'$zzzz' is not a valid integer value"},
      {"map bad ram", {{"level.map", std::string(512, '0')}}, {"level.cmtl", "level.cmp"}, map_run("$D0O"),
       "'$D0O' is not a valid integer value"},
      {"map shape", {{"level.map", std::string(6 * 128, '0')}}, {"level.cmtl", "level.cmp"}, map_run("$D00"),
       "The map must be 32 entries wide and a multiple of 4 rows high: its 192 entries are not a multiple of 128"},
      {"map too many groups", {{"level.map", DistinctGroupsMap(33 * 4)}}, {"level.cmtl", "level.cmp"},
       map_run("$FFFF"), "Too many unique MapTile groups: 264 (the one-byte group index addresses at most 256)"},
      {"groups past the end", {{"map.raw", RawEntries(32 * 6)}}, {"out.bin", "out.bin.etr"}, groups_run,
       "The map must be 32 entries wide and a multiple of 4 rows high: its 192 entries are not a multiple of 128"},
      {"hex to tile missing input", {}, {"gone.txt.bin"},
       [](const TempFolder& f) { tools::HexToTile(f.File("gone.txt")); }, "File not found"},
      {"compress missing input", {}, {"gone.bin.cbn"},
       [](const TempFolder& f) { tools::FourCompression(f.File("gone.bin")); }, "File not found"},
      {"bin2asm onto its input", {{"data.bin", std::string(64, 'd')}}, {"data.bin"},
       [](const TempFolder& f) {
         tools::ConvertBinToListing({.input_file = f.File("data.bin"),
                                     .label = "l",
                                     .mode = tools::ListingMode::Byte,
                                     .output_file = f.File("./data.bin")});
       },
       nullptr},
      {"bin2asm empty input name", {}, {"out.asm"},
       [](const TempFolder& f) {
         tools::ConvertBinToListing(
             {.input_file = "", .label = "l", .mode = tools::ListingMode::Byte, .output_file = f.File("out.asm")});
       },
       "File not found"},
      {"decode malformed", {{"bad.cbn", std::string("\x80\0\0\0\0", 5)}}, {"bad.raw"},
       [](const TempFolder& f) { tools::DecodeStreamFile({.stream_file = f.File("bad.cbn"), .output_file = f.File("bad.raw")}); },
       "Malformed plane stream: empty literal block at offset 0"},
  };
}

TEST(EarlierOutputs, StayByteForByteWhenACommandStopsFirst) {
  for (const FailureCase& c : Cases()) {
    TempFolder folder;
    for (const auto& [name, content] : c.inputs) folder.Write(name, content);
    for (const char* output : c.earlier_outputs) {
      // An output that is also an input keeps the input's bytes, as in the bin2asm case onto its
      // own input. For the others, the carriage return and control byte would show a rewrite that
      // altered line ends.
      if (!testing::Exists(folder.File(output))) folder.Write(output, std::string("earlier ") + output + "\r\n\x01");
    }
    std::vector<std::string> before;
    for (const char* output : c.earlier_outputs) before.push_back(testing::ReadText(folder.File(output)));

    try {
      c.run(folder);
      // Not fatal, so the outputs are still compared after a command that wrongly succeeds.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const std::exception& error) {
      if (c.error != nullptr) {
        EXPECT_STREQ(error.what(), c.error) << c.name;
      }
    }
    // before was filled in the order of earlier_outputs, so one index serves both.
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(testing::ReadText(folder.File(c.earlier_outputs[i])), before[i]) << c.name << ": " << c.earlier_outputs[i];
    }
  }
}

}  // namespace
}  // namespace plenthor
