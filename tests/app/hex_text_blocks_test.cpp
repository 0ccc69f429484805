// Hex text read a block at a time against the same text read one character at a time: the tile
// rows a batch at a time against a row reader that converts each character as it reads it, and the
// map entries against a plain model, with characters that are no digits and files that shrink after
// they were opened.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/map_data_command.hpp"
#include "common/hex_tile_rows.hpp"
#include "core/planar_row.hpp"
#include "runtime/input_file.hpp"
#include "runtime/int_conversion.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/listing_values.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::app {
namespace {

using testing::TempFolder;

// The rows handed over and the text of the error that stopped the reading, if any.
struct RowsRead {
  std::vector<std::uint8_t> rows;
  std::string error;
  bool operator==(const RowsRead&) const = default;
};

// Opens the tile file, then cuts it to `cut` bytes, so that reads past the cut fail as on a file
// that shrinks while it is read.
template <typename Read>
RowsRead ReadTileFile(const TempFolder& folder, const std::string& text, std::size_t cut, Read read) {
  const std::string name = folder.Write("level.til", text);
  runtime::InputFile file(name);
  std::filesystem::resize_file(name, std::min(cut, text.size()));
  RowsRead result;
  try {
    read(file, result.rows);
  } catch (const runtime::RuntimeError& error) {
    result.error = error.what();
  }
  return result;
}

// The model of ReadPlanarRows: the next 8 characters read and converted one at a time, then packed.
core::PlanarRow ReadPlanarRow(runtime::InputFile& tile_file) {
  std::array<std::uint8_t, core::kTileSide> pixels{};
  for (std::uint8_t& pixel : pixels) {
    pixel = static_cast<std::uint8_t>(runtime::HexToInt(static_cast<char>(tile_file.ReadByte())));
  }
  return core::PackPlanarRow(pixels);
}

RowsRead OneCharacterAtATime(const TempFolder& folder, const std::string& text, std::size_t cut) {
  return ReadTileFile(folder, text, cut, [](runtime::InputFile& file, std::vector<std::uint8_t>& rows) {
    for (std::uint64_t row = 0; row < common::HexTileRowCount(file.Size()); ++row) {
      const core::PlanarRow planar = ReadPlanarRow(file);
      rows.insert(rows.end(), planar.begin(), planar.end());
    }
  });
}

RowsRead InBlocks(const TempFolder& folder, const std::string& text, std::size_t cut) {
  return ReadTileFile(folder, text, cut, [](runtime::InputFile& file, std::vector<std::uint8_t>& rows) {
    common::ReadPlanarRows(file, common::HexTileRowCount(file.Size()),
                   [&rows](std::span<const std::uint8_t> batch) { rows.insert(rows.end(), batch.begin(), batch.end()); });
  });
}

std::string RandomDigits(std::mt19937& random, std::size_t length) {
  std::string text(length, '0');
  for (char& c : text) c = "0123456789ABCDEFabcdef"[random() % 22];
  return text;
}

TEST(HexTileBlocks, RowsAndErrorsMatchOneCharacterAtATime) {
  std::mt19937 random(53);
  TempFolder folder;
  for (int trial = 0; trial < 120; ++trial) {
    // Up to three 64 KiB blocks, with a ragged end; the digits take every value in either case.
    const std::size_t length = trial < 20 ? static_cast<std::size_t>(trial) : random() % 200000;
    std::string text = RandomDigits(random, length);
    // Most trials get characters that are no digits, one or a few, anywhere.
    for (int bad = static_cast<int>(random() % 4); bad > 0 && length > 0; --bad) {
      text[random() % length] = "\r\n G$\0\xFF"[random() % 7];
    }
    // A third of the files shrink after they are opened, at any byte.
    const std::size_t cut = random() % 3 == 0 && length > 0 ? random() % length : length;
    const RowsRead expected = OneCharacterAtATime(folder, text, cut);
    ASSERT_EQ(InBlocks(folder, text, cut), expected) << "trial " << trial << ", " << length << " bytes cut to " << cut;
  }
}

TEST(HexTileBlocks, BadCharacterBeforeTheCutWinsOverTheFailedRead) {
  TempFolder folder;
  // Row 1 holds a bad character and is cut short after it; the conversion error comes first.
  const std::string text = "01234567" "0123Z567" "01234567";
  for (std::size_t cut : {12u, 13u, 15u}) {
    const RowsRead read = InBlocks(folder, text, cut);
    EXPECT_EQ(read, OneCharacterAtATime(folder, text, cut)) << cut;
    EXPECT_EQ(read.error, cut > 12 ? "'$Z' is not a valid integer value" : "Read beyond end of file") << cut;
    EXPECT_EQ(read.rows.size(), 4u) << "row 0 only";
  }
}

// A 32-wide map: entry k of group g is g's kind times 16 plus k, so groups repeat by kind.
std::string KindMap(std::mt19937& random, std::size_t rows, unsigned kinds, std::vector<unsigned>& group_kinds) {
  std::string text(rows * 32 * 4, '0');
  group_kinds.assign(rows / 4 * 8, 0);
  for (unsigned& kind : group_kinds) kind = static_cast<unsigned>(random() % kinds);
  for (std::size_t entry = 0; entry < rows * 32; ++entry) {
    const std::size_t group = entry / 128 * 8 + entry % 32 / 4;
    const unsigned value = (group_kinds[group] * 16 + entry % 128 / 32 * 4 + entry % 4) & 0xFFFF;
    char digits[5];
    std::snprintf(digits, sizeof digits, random() % 2 ? "%04X" : "%04x", value);
    text.replace(entry * 4, 4, digits);
  }
  return text;
}

TEST(HexMapBlocks, EntriesAndTheFirstBadEntryMatchAPlainReading) {
  std::mt19937 random(59);
  TempFolder folder;
  for (int trial = 0; trial < 24; ++trial) {
    // Up to 1040 rows: more than one 64 KiB block of digits.
    const std::size_t rows = 4 * (1 + random() % 260);
    std::vector<unsigned> kinds;
    std::string text = KindMap(random, rows, 1 + static_cast<unsigned>(random() % 200), kinds);
    std::string expected_error;
    if (trial % 2 == 1) {
      const std::size_t at = random() % text.size();
      text[at] = "G \r$"[random() % 4];
      expected_error = "'$" + text.substr(at / 4 * 4, 4) + "' is not a valid integer value";
    }
    common::MessageLines messages;
    std::string error;
    try {
      testing::EncodeMapAlone(folder.Write("level.map", text), "$FFFF", "m", folder.File("level"), messages);
    } catch (const runtime::RuntimeError& failure) {
      error = failure.what();
    }
    ASSERT_EQ(error, expected_error) << "trial " << trial;
    if (!error.empty()) continue;
    // Each group's index is its kind's rank in first-seen order.
    std::vector<std::uint8_t> expected_index;
    std::vector<unsigned> seen;
    for (unsigned kind : kinds) {
      const auto found = std::find(seen.begin(), seen.end(), kind);
      expected_index.push_back(static_cast<std::uint8_t>(found - seen.begin()));
      if (found == seen.end()) seen.push_back(kind);
    }
    EXPECT_EQ(testing::ListingBytes(testing::ReadText(folder.File("level.cmp"))), expected_index) << "trial " << trial;
    EXPECT_EQ(messages.lines().at(2), "Total Unique MapTile Groups = " + std::to_string(seen.size()));
  }
}

}  // namespace
}  // namespace plenthor::app
