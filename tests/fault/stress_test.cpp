// A thousand random export sets through plenthor-cli encode, each result decoded and compared with its input.
#include <gtest/gtest.h>

#include <random>

#include "core/plane_rle_decoder.hpp"
#include "tests/support/export_set_model.hpp"
#include "tests/support/listing_values.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor {
namespace {

using testing::MapModel;

#ifdef PLENTHOR_STRESS_SETS
constexpr int kExportSets = PLENTHOR_STRESS_SETS;
#else
constexpr int kExportSets = 1000;
#endif
// The order matters: MapText builds its entries from the first four, 0 to 3.
constexpr std::string_view kDigits = "0123456789abcdefABCDEF";
constexpr std::string_view kBadCharacters = "gG \r\n\t-$z";

class RandomExportSet {
 public:
  // Every draw comes from this one generator, so an added or reordered draw changes the sets after
  // it.
  explicit RandomExportSet(unsigned seed) : random_(seed) {}

  std::string TileText() {
    std::string text = Digits(Below(400), kDigits.size());
    return MaybeSpoil(text);
  }

  // Mostly whole group rows from a few entry values, so groups repeat; now and then any length.
  std::string MapText() {
    // The usual lengths are 0, 128, 256 or 384 entries, up to twelve rows of 32; the rare ones can
    // break the shape rule.
    const std::size_t entries = Chance(5) ? Below(700) : 128 * Below(4);
    std::string text;
    // The value 0001 comes up in about 62% of entries: half directly, and a quarter of the other
    // half.
    for (std::size_t i = 0; i < entries; ++i) text += Chance(50) ? "0001" : std::string("000") + kDigits[Below(4)];
    if (Chance(5)) text += Digits(Below(4), kDigits.size());  // trailing characters are ignored
    return MaybeSpoil(text);
  }

  bool Chance(unsigned percent) { return Below(100) < percent; }

 private:
  // A plain remainder gives the same draws with every standard library, which
  // std::uniform_int_distribution does not promise. A bound of 0 returns 0 without a draw.
  std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

  std::string Digits(std::size_t count, std::size_t alphabet) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += kDigits[Below(alphabet)];
    return text;
  }

  std::string MaybeSpoil(std::string text) {
    // The length stays the same. In a map the spoiled place may lie in the ignored tail, so the
    // model decides whether the text is an error.
    if (!text.empty() && Chance(8)) text[Below(text.size())] = kBadCharacters[Below(kBadCharacters.size())];
    return text;
  }

  std::mt19937 random_;
};

std::vector<std::uint8_t> DecodeListing(const std::string& file, std::size_t planes) {
  const std::vector<std::uint8_t> stream = testing::ListingBytes(testing::ReadText(file));
  return core::DecodePlanes(stream, planes);
}

void CheckMapListings(const testing::TempFolder& folder, const MapModel& model) {
  const std::vector<std::uint8_t> unique = DecodeListing(folder.File("set.cmtl"), 2);
  const std::vector<std::uint8_t> index = testing::ListingBytes(testing::ReadText(folder.File("set.cmp")));
  // A group is 16 entries of two bytes, hence 32 bytes.
  ASSERT_EQ(unique.size(), 32 * model.unique_count);
  ASSERT_EQ(index.size(), model.groups.size());
  for (std::size_t k = 0; k < model.groups.size(); ++k) {
    // Compared with the model before it serves as an offset below. A fatal failure leaves only
    // this function, not the calling test.
    ASSERT_EQ(index[k], model.index[k]) << "group " << k;
    for (std::size_t j = 0; j < 16; ++j) {
      // Entries are stored low byte first: for index 3 and j 5 the bytes are 106 and 107.
      ASSERT_EQ(unique[32 * index[k] + 2 * j] | (unique[32 * index[k] + 2 * j + 1] << 8), model.groups[k][j]);
    }
  }
}

TEST(Stress, RandomExportSetsDecodeBackToTheirInput) {
  RandomExportSet random(20261215);
  testing::TempFolder folder;
  int listed = 0;
  for (int run = 0; run < kExportSets; ++run) {
    // The folder serves all runs, so a listing left by the last one would upset the checks for
    // absent files.
    for (const char* suffix : {".til", ".map", ".ctil", ".cmtl", ".cmp"}) std::remove(folder.File(std::string("set") + suffix).c_str());
    const bool has_tile = !random.Chance(10);
    const std::string tile_text = random.TileText();
    const std::string map_text = random.MapText();
    if (has_tile) folder.Write("set.til", tile_text);
    folder.Write("set.map", map_text);
    folder.Write("set.pal", "");
    const testing::TileModel tile = testing::ModelTile(tile_text);
    const MapModel map = testing::ModelMap(map_text);

    const testing::ProcessResult result = testing::RunCli({"encode", "set.map", "--label", "s"}, folder.path());
    SCOPED_TRACE("run " + std::to_string(run) + "\n" + result.out + result.err);
    ASSERT_EQ(result.signal, 0);

    // A bad tile text is reported even when the map is bad too, so the map's outcome is not looked
    // at.
    if (has_tile && !tile.error.empty()) {
      ASSERT_EQ(result.exit_status, 1);
      ASSERT_EQ(result.err, "plenthor-cli: set.til: byte " + std::to_string(tile.error_byte) + ": " +
                                testing::AsPrinted(tile.error) + "\n");
      ASSERT_FALSE(testing::Exists(folder.File("set.ctil")));
      ASSERT_FALSE(testing::Exists(folder.File("set.cmtl")));
      continue;
    }
    switch (map.outcome) {
      case MapModel::Outcome::Listed:
        ASSERT_EQ(result.exit_status, 0);
        CheckMapListings(folder, map);
        ++listed;
        break;
      case MapModel::Outcome::BadDigit:
        ASSERT_EQ(result.exit_status, 1);
        ASSERT_EQ(result.err, "plenthor-cli: set.map: byte " + std::to_string(map.error_byte) + ": " +
                                  testing::AsPrinted(map.error) + "\n");
        break;
      case MapModel::Outcome::BadShape:
      case MapModel::Outcome::TooManyGroups:
        ASSERT_EQ(result.exit_status, 1);
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        ASSERT_EQ(result.err.rfind("plenthor-cli: ", 0), 0u);
        break;
    }
    if (map.outcome != MapModel::Outcome::Listed) {
      // The set's listings are written together or not at all.
      ASSERT_FALSE(testing::Exists(folder.File("set.ctil")));
      ASSERT_FALSE(testing::Exists(folder.File("set.cmp")));
    } else if (has_tile) {
      ASSERT_EQ(DecodeListing(folder.File("set.ctil"), 4), tile.packed);
    }
  }
  // Without this the test could pass with hardly any listing compared.
  EXPECT_GT(listed, kExportSets / 2) << "most sets should reach both listings";
}

}  // namespace
}  // namespace plenthor
