// Throughput of the encoding core in bytes per second, in memory: the plane compressor and its
// decoder on three kinds of input at four sizes, the two byte listing writers, and group
// de-duplication. command_bench.cpp times the same work as the commands do it, file to file.
#include <benchmark/benchmark.h>

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/tile_art.hpp"
#include "core/group_dedup.hpp"
#include "core/listing_writer.hpp"
#include "core/map_groups.hpp"
#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"

namespace plenthor::core {
namespace {

enum class Content { Zeros, Random, Tiles };

constexpr std::int64_t kSizes[] = {1 << 10, 64 << 10, 1 << 20, 64 << 20};

std::vector<std::uint8_t> MakeInput(Content content, std::size_t length) {
  switch (content) {
    case Content::Zeros: return std::vector<std::uint8_t>(length, 0);
    case Content::Random: {
      bench::ArtRandom random(7);
      std::vector<std::uint8_t> bytes(length);
      for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random.Below(256));
      return bytes;
    }
    case Content::Tiles: return bench::TilePlanarBytes(length);
  }
  return {};
}

// 64 MiB inputs take a while to make; each is made once for all the benchmarks that read it.
const std::vector<std::uint8_t>& Input(Content content, std::size_t length) {
  static std::map<std::pair<Content, std::size_t>, std::vector<std::uint8_t>> made;
  auto [entry, added] = made.try_emplace({content, length});
  if (added) entry->second = MakeInput(content, length);
  return entry->second;
}

const std::vector<std::uint8_t>& Stream(Content content, std::size_t length, std::size_t planes) {
  static std::map<std::tuple<Content, std::size_t, std::size_t>, std::vector<std::uint8_t>> made;
  auto [entry, added] = made.try_emplace({content, length, planes});
  if (added) entry->second = CompressPlanes(Input(content, length), planes);
  return entry->second;
}

void SizesAndPlanes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"bytes", "planes"});
  for (std::int64_t planes : {4, 2}) {
    for (std::int64_t size : kSizes) bench->Args({size, planes});
  }
}

// Collects a stream from its chunks into storage kept between iterations: cleared, never freed, so
// after one untimed run the compressor writes into pages that are already touched.
class ReusedStream {
 public:
  StreamChunkWriter Writer() {
    return [this](std::span<const std::uint8_t> chunk) { bytes_.insert(bytes_.end(), chunk.begin(), chunk.end()); };
  }
  void Clear() { bytes_.clear(); }
  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// The stream handed over in chunks, as the compress command writes it.
void BM_CompressPlanes(benchmark::State& state, Content content) {
  const auto& input = Input(content, static_cast<std::size_t>(state.range(0)));
  const auto planes = static_cast<std::size_t>(state.range(1));
  ReusedStream stream;
  const StreamChunkWriter write = stream.Writer();
  CompressPlanes(input, planes, write);
  for (auto _ : state) {
    stream.Clear();
    CompressPlanes(input, planes, write);
    benchmark::DoNotOptimize(stream.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_CompressPlanes, zeros, Content::Zeros)->Apply(SizesAndPlanes);
BENCHMARK_CAPTURE(BM_CompressPlanes, random, Content::Random)->Apply(SizesAndPlanes);
BENCHMARK_CAPTURE(BM_CompressPlanes, tiles, Content::Tiles)->Apply(SizesAndPlanes);

// Bytes per second of decoded output, so the figures compare with the compressor's. Each result is a
// new vector; bench_main.cpp keeps freed blocks in the heap, so it reuses the last one's pages.
void BM_DecodePlanes(benchmark::State& state, Content content) {
  const auto planes = static_cast<std::size_t>(state.range(1));
  const auto& stream = Stream(content, static_cast<std::size_t>(state.range(0)), planes);
  for (auto _ : state) benchmark::DoNotOptimize(DecodePlanes(stream, planes));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_DecodePlanes, zeros, Content::Zeros)->Apply(SizesAndPlanes);
BENCHMARK_CAPTURE(BM_DecodePlanes, random, Content::Random)->Apply(SizesAndPlanes);
BENCHMARK_CAPTURE(BM_DecodePlanes, tiles, Content::Tiles)->Apply(SizesAndPlanes);

// A memory sink that keeps its storage between runs, so the writer is timed and not the allocator.
class ReusedStringSink : public TextSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  void Clear() { text_.clear(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

constexpr std::int64_t kListingBytes = 64 << 20;

// Bytes per second of listed values, written into memory.
void DataListing(ReusedStringSink& sink, const std::vector<std::uint8_t>& input) {
  sink.Clear();
  MemoryByteSource source(input);
  WriteDataListing(sink, "bench", DataListingKind::Tile, source, input.size());
  benchmark::DoNotOptimize(sink.text().data());
}

void SectionListing(ReusedStringSink& sink, const std::vector<std::uint8_t>& input) {
  sink.Clear();
  MemoryByteSource source(input);
  WriteSectionListing(sink, "bench", source, input.size());
  benchmark::DoNotOptimize(sink.text().data());
}

// One untimed run first grows the sink to the listing's size.
template <void (*kWrite)(ReusedStringSink&, const std::vector<std::uint8_t>&)>
void BM_Listing(benchmark::State& state) {
  const auto& input = Input(Content::Tiles, static_cast<std::size_t>(state.range(0)));
  ReusedStringSink sink;
  kWrite(sink, input);
  for (auto _ : state) kWrite(sink, input);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_TEMPLATE(BM_Listing, DataListing)->Name("BM_WriteDataListing")->Arg(64 << 10)->Arg(kListingBytes);
BENCHMARK_TEMPLATE(BM_Listing, SectionListing)->Name("BM_WriteSectionListing")->Arg(64 << 10)->Arg(kListingBytes);

// A 32-wide map of 16,384 groups drawn from 256 distinct ones; items are groups.
void BM_DeduplicateGroups(benchmark::State& state) {
  constexpr std::size_t kGroups = 16384;
  constexpr std::size_t kDistinct = 256;
  bench::ArtRandom random(2);
  std::vector<std::uint16_t> group_list;
  group_list.reserve(kGroups * kGroupEntries);
  for (std::size_t group = 0; group < kGroups; ++group) {
    const auto kind = static_cast<std::uint16_t>(random.Below(kDistinct));
    for (std::size_t entry = 0; entry < kGroupEntries; ++entry) {
      group_list.push_back(static_cast<std::uint16_t>(kind * 31 + entry));
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(DeduplicateGroups(group_list));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kGroups));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(group_list.size() * sizeof(std::uint16_t)));
}
BENCHMARK(BM_DeduplicateGroups);

}  // namespace
}  // namespace plenthor::core
