// Throughput of the commands as plenthor-cli runs them, file to file, beside the in-memory figures
// of core_bench.cpp: encode of an export set's tile file and bin2asm's data listing (file to
// listing), compress (file to stream) and decode (stream to file). Their files lie in a temporary
// folder that is removed when the run ends.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/export_set_commands.hpp"
#include "bench/tile_art.hpp"
#include "core/planar_row.hpp"
#include "common/message_sink.hpp"
#include "tools/bin_to_listing.hpp"
#include "tools/four_compression.hpp"
#include "tools/stream_decode.hpp"

namespace plenthor {
namespace {

constexpr std::int64_t kFileSizes[] = {1 << 20, 64 << 20};

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "plenthor-bench-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create a folder like " + name);
    path_ = name;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// One folder for the whole run; its destructor runs when main returns.
const TemporaryFolder& Folder() {
  static const TemporaryFolder folder;
  return folder;
}

void WriteFile(const std::string& path, const void* data, std::size_t length) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

// A file of `length` bytes of tile art, written once for all the benchmarks that read it: planar
// rows, or with `hex` a tile file of one hex digit per pixel, as an export set holds it.
std::string TileFile(std::size_t length, bool hex) {
  static std::set<std::string> written;
  const std::string path = Folder().File("tiles-" + std::to_string(length) + (hex ? ".til" : ".bin"));
  if (written.insert(path).second) {
    if (hex) {
      const std::string text = bench::TileHexText(length);
      WriteFile(path, text.data(), text.size());
    } else {
      const std::vector<std::uint8_t> bytes = bench::TilePlanarBytes(length);
      WriteFile(path, bytes.data(), bytes.size());
    }
  }
  return path;
}

std::size_t Length(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

void FileSizes(benchmark::internal::Benchmark* bench) {
  bench->ArgName("bytes")->Unit(benchmark::kMillisecond);
  for (std::int64_t size : kFileSizes) bench->Arg(size);
}

// Bytes per second of hex text read; the set has no map, so only the tile listing is written.
void BM_EncodeTileFile(benchmark::State& state) {
  app::MainPanel panel;
  panel.tile_file = TileFile(Length(state), true);
  panel.base_path = panel.tile_file.substr(0, panel.tile_file.size() - 4);
  panel.label = "bench";
  for (auto _ : state) {
    common::MessageLines messages;
    benchmark::DoNotOptimize(app::EncodeExportSet(panel, messages));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeTileFile)->Apply(FileSizes);

void BM_DataListingFile(benchmark::State& state) {
  const std::string input = TileFile(Length(state), false);
  const tools::BinToListingRequest request{input, "bench", tools::ListingMode::CompressedData, input + ".asm"};
  for (auto _ : state) tools::ConvertBinToListing(request);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DataListingFile)->Apply(FileSizes);

void BM_CompressFile(benchmark::State& state) {
  const std::string input = TileFile(Length(state), false);
  for (auto _ : state) tools::FourCompression(input);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompressFile)->Apply(FileSizes);

// Bytes per second of decoded output, as for the compressor.
void BM_DecodeFile(benchmark::State& state) {
  const std::string original = TileFile(Length(state), false);
  tools::FourCompression(original);
  const std::string stream = tools::CompressedPlaneFileName(original);
  const std::string output = original + ".out";
  for (auto _ : state) tools::DecodeStreamFile({.stream_file = stream, .output_file = output});
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeFile)->Apply(FileSizes);

}  // namespace
}  // namespace plenthor
