// The cartridge image: pieces laid one after another around the header, then the header itself.
#include "core/rom_image.hpp"

#include <algorithm>
#include <numeric>

namespace plenthor::core {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {'T', 'M', 'R', ' ', 'S', 'E', 'G', 'A'};
constexpr std::size_t kChecksumOffset = kRomHeaderOffset + 10;
constexpr std::size_t kRegionSizeOffset = kRomHeaderOffset + 15;
// The boot ROM sums the range its size code names. Code $C names $0000-$7FEF, which every image
// has; $D would name $0000-$BFEF with the header inside it, so a 48 KiB image states $C as well.
constexpr std::uint8_t kSizeCode32KiB = 0xC;

// Where a piece of `bytes` starting at `at` may lie: moved past the header if it would reach it.
std::size_t Place(std::size_t at, std::size_t bytes) {
  const bool reaches_header = at < kRomHeaderOffset + kRomHeaderBytes && at + bytes > kRomHeaderOffset;
  return reaches_header ? kRomHeaderOffset + kRomHeaderBytes : at;
}

void PutWord(std::vector<std::uint8_t>& image, std::size_t at, std::size_t value) {
  image[at] = static_cast<std::uint8_t>(value & 0xFF);
  image[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::array<ColourValue, kColourCount> CramColours(const Palettes& palettes, const ConsoleSystem& system) {
  const int step = system.Step();
  const int bits = system.channel_bits;
  const auto level = [step](std::uint8_t value) { return NearestLevel(value, step); };
  std::array<ColourValue, kColourCount> colours{};
  for (std::size_t i = 0; i < kColourCount; ++i) {
    const Rgb& colour = palettes[i];
    colours[i] =
        static_cast<ColourValue>(level(colour.red) | level(colour.green) << bits | level(colour.blue) << 2 * bits);
  }
  return colours;
}

RomLayout PlanRom(std::size_t program_bytes, std::size_t tile_bytes, std::size_t group_bytes, std::size_t index_bytes,
                  const ConsoleSystem& system) {
  RomLayout layout;
  layout.tile_stream = Place(program_bytes + RomParameterBytes(system), tile_bytes);
  layout.group_stream = Place(layout.tile_stream + tile_bytes, group_bytes);
  layout.group_index = Place(layout.group_stream + group_bytes, index_bytes);
  layout.end = layout.group_index + index_bytes;
  if (layout.end <= kRomHeaderOffset) {
    layout.size = kRomSmallSize;
  } else if (layout.end <= kRomLargeSize) {
    layout.size = kRomLargeSize;
  }
  return layout;
}

std::optional<std::vector<std::uint8_t>> BuildRom(const RomContents& contents) {
  const RomLayout layout = PlanRom(contents.program.size(), contents.tile_stream.size(), contents.group_stream.size(),
                                   contents.group_index.size(), contents.system);
  if (layout.size == 0) return std::nullopt;
  // Unused space reads as an erased ROM does.
  std::vector<std::uint8_t> image(layout.size, 0xFF);
  std::copy(contents.program.begin(), contents.program.end(), image.begin());
  std::size_t at = contents.program.size();
  PutWord(image, at, layout.tile_stream);
  PutWord(image, at + 2, layout.group_stream);
  PutWord(image, at + 4, layout.group_index);
  PutWord(image, at + 6, contents.group_index.size() / kGroupsPerGroupRow);
  PutWord(image, at + 8, contents.first_row);
  at += 10;
  if (contents.system == kGameGear) {
    PutWord(image, at, contents.first_column);
    at += 2;
  }
  const std::vector<std::uint8_t> colours = ColourRamBytes(contents.colours, contents.system);
  std::copy(colours.begin(), colours.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  const auto put = [&image](std::span<const std::uint8_t> piece, std::size_t offset) {
    std::copy(piece.begin(), piece.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
  };
  put(contents.tile_stream, layout.tile_stream);
  put(contents.group_stream, layout.group_stream);
  put(contents.group_index, layout.group_index);
  WriteRomHeader(image, contents.system);
  return image;
}

std::uint16_t RomChecksum(std::span<const std::uint8_t> image) {
  const std::span<const std::uint8_t> summed = image.first(std::min(image.size(), kRomHeaderOffset));
  return static_cast<std::uint16_t>(std::accumulate(summed.begin(), summed.end(), 0u) & 0xFFFF);
}

void WriteRomHeader(std::span<std::uint8_t> image, const ConsoleSystem& system) {
  std::copy(kSignature.begin(), kSignature.end(), image.begin() + kRomHeaderOffset);
  std::fill_n(image.begin() + kRomHeaderOffset + kSignature.size(), kRomHeaderBytes - kSignature.size(), 0);
  const std::uint16_t checksum = RomChecksum(image);
  image[kChecksumOffset] = static_cast<std::uint8_t>(checksum & 0xFF);
  image[kChecksumOffset + 1] = static_cast<std::uint8_t>(checksum >> 8);
  const std::uint8_t region = system == kGameGear ? kRomRegionGameGear : kRomRegionExport;
  image[kRegionSizeOffset] = static_cast<std::uint8_t>(region << 4 | kSizeCode32KiB);
}

}  // namespace plenthor::core
