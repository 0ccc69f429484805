// Import checked against Tiled itself: maps written here are converted by tiled and drawn by
// tmxrasterizer, and import -> encode -> preview must give Tiled's picture pixel for pixel.
#include <gtest/gtest.h>

#include <array>

#include "tests/support/cli_fixture.hpp"
#include "tests/support/packed_fixture.hpp"
#include "tests/support/png_fixture.hpp"
#include "tests/support/png_reader.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

constexpr std::uint32_t kAcross = 0x80000000;
constexpr std::uint32_t kDown = 0x40000000;
constexpr std::size_t kCells = 32 * 8;

std::array<std::uint8_t, 3> Colour(int number) {
  return {static_cast<std::uint8_t>((number & 3) * 85), static_cast<std::uint8_t>((number >> 2 & 3) * 85),
          static_cast<std::uint8_t>((number >> 4 & 3) * 85)};
}

// Four motifs, and after them a repeat of motif 0, motif 1 mirrored across, motif 2 mirrored down
// and motif 3 mirrored both ways: 8 tiles in the image, 4 up to flips.
int MotifPixel(std::size_t motif, std::size_t x, std::size_t y) {
  return static_cast<int>((x * (motif + 1) + y * y + 3 * motif) % 9) + (motif == 3 ? 20 : 0);
}

PngFixture Tileset() {
  PngFixture png{32, 16, 2, std::vector<std::uint8_t>(32 * 16 * 3), {}};
  for (std::size_t tile = 0; tile < 8; ++tile) {
    const std::size_t motif = tile % 4;
    const bool across = tile == 5 || tile == 7;
    const bool down = tile == 6 || tile == 7;
    for (std::size_t y = 0; y < 8; ++y) {
      for (std::size_t x = 0; x < 8; ++x) {
        const auto colour = Colour(MotifPixel(motif, across ? 7 - x : x, down ? 7 - y : y));
        const std::size_t at = ((tile / 4 * 8 + y) * 32 + tile % 4 * 8 + x) * 3;
        std::copy(colour.begin(), colour.end(), png.samples.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
  }
  return png;
}

std::vector<std::uint32_t> Gids() {
  std::vector<std::uint32_t> gids;
  for (std::uint32_t cell = 0; cell < kCells; ++cell) {
    std::uint32_t gid = 1 + (cell * 5) % 8;
    if (cell % 3 == 1) gid |= kAcross;
    if (cell % 7 >= 4) gid |= kDown;
    gids.push_back(gid);
  }
  return gids;
}

std::string Tmx(const std::string& data) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="32" height="8" tilewidth="8" tileheight="8" infinite="0" nextlayerid="2" nextobjectid="1">
 <tileset firstgid="1" name="art" tilewidth="8" tileheight="8" tilecount="8" columns="4">
  <image source="art.png" width="32" height="16"/>
 </tileset>
 <layer id="1" name="ground" width="32" height="8">
  )" + data + R"(
 </layer>
</map>
)";
}

class TiledImport : public CliFixture {
 protected:
  // Runs a Tiled program headless, with its settings kept in the test's folder.
  void RunTiled(const std::vector<std::string>& arguments) {
    std::vector<std::string> with_environment = {"QT_QPA_PLATFORM=offscreen", "HOME=" + Utf8String(folder_.path()),
                                                 "XDG_CONFIG_HOME=" + folder_.File("config")};
    with_environment.insert(with_environment.end(), arguments.begin(), arguments.end());
    const ProcessResult result = RunProcess("/usr/bin/env", with_environment, folder_.path());
    ASSERT_EQ(result.exit_status, 0) << arguments[0] << ": " << result.err;
  }
};

TEST_F(TiledImport, ImportedMapsDrawAsTiledDrawsThem) {
  ASSERT_TRUE(Exists("/usr/bin/tiled") && Exists("/usr/bin/tmxrasterizer")) << "scripts/install-deps.sh --tiled installs tiled";
  folder_.Write("art.png", EncodePng(Tileset()));
  const std::vector<std::uint32_t> gids = Gids();
  std::string csv = "<data encoding=\"csv\">\n";
  for (std::size_t i = 0; i < gids.size(); ++i) csv += std::to_string(gids[i]) + (i + 1 < gids.size() ? "," : "\n");
  folder_.Write("csv.tmx", Tmx(csv + "</data>"));
  folder_.Write("zlib.tmx", Tmx("<data encoding=\"base64\" compression=\"zlib\">" + Base64(Deflate(GidBytes(gids), false)) +
                                "</data>"));
  RunTiled({"tiled", "--export-map", "json", "csv.tmx", "json.tmj"});
  ASSERT_TRUE(Exists(folder_.File("json.tmj")));

  for (const std::string map : {"csv.tmx", "zlib.tmx", "json.tmj"}) {
    SCOPED_TRACE(map);
    const std::string base = map.substr(0, map.find('.'));
    RunTiled({"tmxrasterizer", "--no-smoothing", map, base + "-tiled.png"});
    const ProcessResult imported = Run({"import", map});
    ASSERT_EQ(imported.exit_status, 0) << imported.err;
    EXPECT_EQ(imported.out.rfind("Imported " + map + ": 4 unique tiles (252 more found as repeats", 0), 0u) << imported.out;
    ASSERT_EQ(Run({"encode", base + ".map"}).exit_status, 0);
    ASSERT_EQ(Run({"preview", base + ".map", "-o", base + "-back.png"}).exit_status, 0);
    const RgbPicture tiled = ReadPng(folder_.File(base + "-tiled.png"));
    const RgbPicture back = ReadPng(folder_.File(base + "-back.png"));
    ASSERT_EQ(tiled.width, 256u);
    ASSERT_EQ(tiled.height, 64u);
    EXPECT_TRUE(back == tiled) << "the imported set draws otherwise than Tiled";
  }
}

}  // namespace
}  // namespace plenthor::testing
