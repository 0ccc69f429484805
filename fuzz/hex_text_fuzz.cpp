// Arbitrary bytes as a tile file and as a map file, through both compressions to real listings:
// either the conversion error naming the first bad character, or listings an independent decode proves right.
#include <cstdint>
#include <string>
#include <vector>

#include "core/plane_rle_decoder.hpp"
#include "fuzz/fuzz_check.hpp"
#include "fuzz/fuzz_folder.hpp"
#include "fuzz/listing_parser.hpp"
#include "runtime/file_system.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/export_set_model.hpp"

namespace plenthor::fuzz {
namespace {

using testing::MapModel;

const std::string kLabel = "f";

std::vector<std::uint8_t> Decode(const std::string& listing, std::string_view start, std::string_view end,
                                 std::size_t planes) {
  const auto values = ParseDataListing(listing, kLabel, start, end);
  FUZZ_CHECK(values.has_value());
  const std::vector<std::uint8_t> stream(values->begin(), values->end());
  return core::DecodePlanes(stream, planes);
}

void CheckTile(const std::string& text) {
  const std::string tile = ScratchFile("t.til");
  const std::string base = ScratchFile("t");
  WriteFile(tile, text);
  runtime::DeleteFile(base + ".ctil");
  const testing::TileModel model = testing::ModelTile(text);
  try {
    testing::EncodeTilesAlone(tile, kLabel, base);
  } catch (const runtime::ConvertError& failure) {
    FUZZ_CHECK(failure.what() == model.error);
    FUZZ_CHECK(!runtime::FileExists(base + ".ctil"));
    return;
  }
  FUZZ_CHECK(model.error.empty());
  FUZZ_CHECK(Decode(ReadFile(base + ".ctil"), "_XTileData:", "_XTileData_end:", 4) == model.packed);
}

void CheckMap(const std::string& text) {
  const std::string map_file = ScratchFile("m.map");
  const std::string base = ScratchFile("m");
  WriteFile(map_file, text);
  runtime::DeleteFile(base + ".cmtl");
  runtime::DeleteFile(base + ".cmp");
  const MapModel model = testing::ModelMap(text);

  common::MessageLines messages;
  try {
    testing::EncodeMapAlone(map_file, "$D00", kLabel, base, messages);
  } catch (const runtime::RuntimeError& failure) {
    const std::string shown = failure.what();
    switch (model.outcome) {
      case MapModel::Outcome::BadShape: FUZZ_CHECK(shown.rfind("The map must be 32 entries wide", 0) == 0); break;
      case MapModel::Outcome::BadDigit: FUZZ_CHECK(shown == model.error); break;
      case MapModel::Outcome::TooManyGroups:
        FUZZ_CHECK(shown.rfind("Too many unique MapTile groups: " + std::to_string(model.unique_count), 0) == 0);
        break;
      case MapModel::Outcome::Listed: FUZZ_CHECK(false);
    }
    FUZZ_CHECK(model.outcome == MapModel::Outcome::TooManyGroups || messages.lines().empty());
    FUZZ_CHECK(!runtime::FileExists(base + ".cmtl") && !runtime::FileExists(base + ".cmp"));
    return;
  }
  FUZZ_CHECK(model.outcome == MapModel::Outcome::Listed);
  FUZZ_CHECK(messages.lines().size() == (32 * model.unique_count > 0xD00 ? 4u : 3u));

  const std::vector<std::uint8_t> unique = Decode(ReadFile(base + ".cmtl"), "_XMapData:", "_XMapData_end:", 2);
  FUZZ_CHECK(unique.size() == model.unique_count * 32);
  const auto index = ParseSectionListing(ReadFile(base + ".cmp"), kLabel, model.groups.size() / 8);
  FUZZ_CHECK(index.has_value() && index->size() == model.groups.size());
  for (std::size_t k = 0; k < model.groups.size(); ++k) {
    const std::size_t u = (*index)[k];
    FUZZ_CHECK(u == model.index[k]);
    for (std::size_t j = 0; j < 16; ++j) {
      FUZZ_CHECK((unique[32 * u + 2 * j] | (unique[32 * u + 2 * j + 1] << 8)) == model.groups[k][j]);
    }
  }
}

}  // namespace
}  // namespace plenthor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    plenthor::fuzz::CheckTile(text);
  } else {
    // Map texts of whole group rows are rare by chance: repeat short inputs up to 128 entries or more.
    if (data[0] & 2 && !text.empty()) {
      const std::size_t target = 512 * (1 + (data[0] >> 6));
      while (text.size() < target) text += text;
      text.resize(target);
    }
    plenthor::fuzz::CheckMap(text);
  }
  return 0;
}
