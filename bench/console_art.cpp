// plenthor-console-art: free art (a Tiled example's tileset, say) made into a picture import takes,
// for the cycle benchmark's corpus: cropped to a level's width and a height, each channel moved to
// the console's nearest level, and the colours cut to the 16 used most, every pixel taking the
// nearest of those, so that one palette holds them all.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/png_picture.hpp"
#include "app/png_writer.hpp"
#include "core/console_format.hpp"
#include "core/console_system.hpp"
#include "runtime/file_system.hpp"
#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"

namespace {

using plenthor::core::Rgb;

constexpr std::uint8_t kHalfOpaque = 128;

std::uint8_t ConsoleLevel(std::uint8_t channel) {
  const int step = plenthor::core::kMasterSystem.Step();
  return static_cast<std::uint8_t>(plenthor::core::NearestLevel(channel, step) * step);
}

int Distance(const Rgb& a, const Rgb& b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

auto Key(const Rgb& colour) { return std::array<std::uint8_t, 3>{colour.red, colour.green, colour.blue}; }

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes free art into a picture of console colours, one palette of 16, at most 256 pixels wide.",
               "plenthor-console-art"};
  std::string input;
  std::string output;
  std::size_t most_height = 128;
  app.add_option("INPUT", input, "A PNG picture")->required();
  app.add_option("OUTPUT", output, "The picture to write (replaced)")->required();
  app.add_option("--height", most_height, "The most rows kept, from the top")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  try {
    plenthor::runtime::RequireDistinctOutput(input, output);
    const plenthor::app::RgbaPixels art = plenthor::app::DecodePngRgba(plenthor::runtime::ReadWholeFile(input));
    const std::size_t tile = plenthor::core::kTileSide;
    const std::size_t width = std::min(art.width, plenthor::core::kMapPixelWidth) / tile * tile;
    const std::size_t height = std::min(art.height, most_height) / tile * tile;
    if (width == 0 || height == 0) throw plenthor::runtime::RuntimeError("the picture holds no whole tile");

    // Transparent pixels are black, the background import gives them too.
    std::vector<Rgb> pixels;
    std::map<std::array<std::uint8_t, 3>, std::size_t> uses;
    for (std::size_t y = 0; y < height; ++y) {
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* rgba = art.bytes.data() + (y * art.width + x) * 4;
        const Rgb colour = rgba[3] < kHalfOpaque ? Rgb{}
                                                 : Rgb{ConsoleLevel(rgba[0]), ConsoleLevel(rgba[1]), ConsoleLevel(rgba[2])};
        pixels.push_back(colour);
        ++uses[Key(colour)];
      }
    }
    std::vector<std::pair<std::size_t, Rgb>> by_use;
    for (const auto& [key, count] : uses) by_use.push_back({count, Rgb{key[0], key[1], key[2]}});
    std::sort(by_use.begin(), by_use.end(), [](const auto& a, const auto& b) {
      return a.first != b.first ? a.first > b.first : Key(a.second) < Key(b.second);
    });
    by_use.resize(std::min(by_use.size(), plenthor::core::kPaletteColours));

    plenthor::core::RgbImage picture(width, height);
    for (std::size_t at = 0; at < pixels.size(); ++at) {
      const auto nearest = std::min_element(by_use.begin(), by_use.end(), [&](const auto& a, const auto& b) {
        return Distance(a.second, pixels[at]) < Distance(b.second, pixels[at]);
      });
      picture.Set(at % width, at / width, nearest->second);
    }
    plenthor::app::WritePng(output, picture);
  } catch (const plenthor::runtime::RuntimeError& error) {
    std::fprintf(stderr, "plenthor-console-art: %s: %s\n", input.c_str(), error.what());
    return 1;
  }
  return 0;
}
