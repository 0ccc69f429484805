// plenthor-gen-tiles: writes synthetic tile art of a given size, for timing the tool on real-looking input.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "bench/tile_art.hpp"

int main(int argc, char** argv) {
  CLI::App app{"Writes synthetic 8x8 tile art: planar rows, or a hex text tile file with --hex.", "plenthor-gen-tiles"};
  std::string output;
  std::size_t size = 0;
  bool hex = false;
  std::uint64_t seed = 1;
  app.add_option("OUTPUT", output, "File to write (replaced)")->required();
  app.add_option("SIZE", size, "Bytes to write")->required();
  app.add_flag("--hex", hex, "Write a tile file of hex digits (one per pixel) instead of planar rows");
  app.add_option("--seed", seed, "Seed of the art")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::FILE* file = std::fopen(output.c_str(), "wb");
  if (file == nullptr) {
    std::perror(output.c_str());
    return 1;
  }
  bool written = false;
  if (hex) {
    const std::string text = plenthor::bench::TileHexText(size, seed);
    written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  } else {
    const std::vector<std::uint8_t> bytes = plenthor::bench::TilePlanarBytes(size, seed);
    written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  if (std::fclose(file) != 0 || !written) {
    std::perror(output.c_str());
    return 1;
  }
  return 0;
}
