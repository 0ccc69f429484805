// Throughput of the encoding core: the plane compressor and its decoder, the listing writer, de-duplication.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/group_dedup.hpp"
#include "core/listing_writer.hpp"
#include "core/map_groups.hpp"
#include "core/plane_rle.hpp"
#include "core/plane_rle_decoder.hpp"

namespace plenthor::core {
namespace {

enum class Content { Zeros, Random };

std::vector<std::uint8_t> MakeInput(Content content, std::size_t length) {
  std::vector<std::uint8_t> bytes(length, 0);
  if (content == Content::Random) {
    std::mt19937 random(1);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  }
  return bytes;
}

void BM_CompressPlanes(benchmark::State& state, Content content) {
  const auto input = MakeInput(content, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CompressPlanes(input, 4));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_CompressPlanes, zeros, Content::Zeros)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_CompressPlanes, random, Content::Random)->Arg(64 << 10)->Arg(1 << 20);

void BM_DecodePlanes(benchmark::State& state, Content content) {
  const auto stream = CompressPlanes(MakeInput(content, static_cast<std::size_t>(state.range(0))), 4);
  for (auto _ : state) benchmark::DoNotOptimize(DecodePlanes(stream, 4));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_DecodePlanes, zeros, Content::Zeros)->Arg(1 << 20);
BENCHMARK_CAPTURE(BM_DecodePlanes, random, Content::Random)->Arg(1 << 20);

void BM_WriteDataListing(benchmark::State& state) {
  const auto input = MakeInput(Content::Random, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    StringSink sink;
    MemoryByteSource source(input);
    WriteDataListing(sink, "bench", DataListingKind::Map, source, input.size());
    benchmark::DoNotOptimize(sink.text().data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteDataListing)->Arg(1 << 20);

// A 32-wide map of 16,384 groups drawn from 256 distinct ones.
void BM_DeduplicateGroups(benchmark::State& state) {
  std::mt19937 random(2);
  std::vector<std::uint16_t> group_list;
  for (std::size_t group = 0; group < 16384; ++group) {
    const auto kind = static_cast<std::uint16_t>(random() % 256);
    for (std::size_t entry = 0; entry < kGroupEntries; ++entry) group_list.push_back(static_cast<std::uint16_t>(kind + entry));
  }
  for (auto _ : state) benchmark::DoNotOptimize(DeduplicateGroups(group_list));
  state.SetItemsProcessed(state.iterations() * 16384);
}
BENCHMARK(BM_DeduplicateGroups);

}  // namespace
}  // namespace plenthor::core

BENCHMARK_MAIN();
