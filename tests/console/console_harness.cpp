// MAME and the Z80 tools as the console tests use them; every file they write stays in the test's folder.
#include "tests/console/console_harness.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {
namespace {

constexpr std::size_t kCartridgeBytes = 0x8000;
constexpr std::size_t kScreenWidth = 256;
constexpr std::size_t kScreenHeight = 192;
constexpr std::size_t kScreenLeft = 2;
constexpr std::size_t kScreenTop = 16;

// MAME draws the levels as 0, 78, 160 and 238, preview as 0, 85, 170 and 255: both fall in the
// same quarter.
std::uint8_t Level(std::uint8_t value) { return static_cast<std::uint8_t>(value < 40 ? 0 : value < 120 ? 1 : value < 200 ? 2 : 3); }

std::uint8_t GameGearLevel(std::uint8_t value) { return static_cast<std::uint8_t>((value + 8) / 17); }

Levels LevelsOf(const RgbPicture& picture, std::size_t left, std::size_t top, std::size_t width, std::size_t height,
                std::uint8_t (*level)(std::uint8_t) = Level) {
  Levels levels{width, height, {}};
  levels.values.reserve(width * height * 3);
  for (std::size_t y = top; y < top + height; ++y) {
    for (std::size_t x = left; x < left + width; ++x) {
      for (std::size_t channel = 0; channel < 3; ++channel) {
        levels.values.push_back(level(picture.rgb[(y * picture.width + x) * 3 + channel]));
      }
    }
  }
  return levels;
}

void Run(const std::string& program, const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
  const ProcessResult result = RunProcess(program, arguments, folder);
  ASSERT_EQ(result.exit_status, 0) << program << " failed:\n" << result.out << result.err;
}

}  // namespace

std::string MissingConsoleTool() {
  for (const char* tool : {PLENTHOR_Z80_AS, PLENTHOR_Z80_LD, PLENTHOR_Z80_OBJCOPY}) {
    if (!std::filesystem::exists(tool)) return "binutils-z80 not found (scripts/install-deps.sh --console)";
  }
  if (!std::filesystem::exists(PLENTHOR_MAME)) return "MAME not found (scripts/install-deps.sh --console)";
  return "";
}

void AssembleCartridge(const std::filesystem::path& folder, const std::string& source,
                       const std::vector<std::string>& symbols, const std::string& cartridge) {
  std::vector<std::string> arguments = {"-I", PLENTHOR_CONSOLE_DIR, "-o", "program.o"};
  for (const std::string& symbol : symbols) {
    arguments.push_back("--defsym");
    arguments.push_back(symbol);
  }
  arguments.push_back(source);
  ASSERT_NO_FATAL_FAILURE(Run(PLENTHOR_Z80_AS, arguments, folder));
  ASSERT_NO_FATAL_FAILURE(Run(PLENTHOR_Z80_LD, {"-Ttext", "0", "-o", "program.out", "program.o"}, folder));
  ASSERT_NO_FATAL_FAILURE(Run(PLENTHOR_Z80_OBJCOPY, {"-O", "binary", "program.out", cartridge}, folder));
  std::vector<std::uint8_t> bytes = ReadBytes(cartridge);
  ASSERT_LE(bytes.size(), kCartridgeBytes);
  bytes.resize(kCartridgeBytes, 0xFF);
  WriteFile(cartridge, std::string(bytes.begin(), bytes.end()));
}

RgbPicture RunCartridge(const std::filesystem::path& folder, const std::string& cartridge, double seconds,
                        const std::string& lua_script, const std::string& machine) {
  const std::string mame = Utf8String(folder / "mame");
  std::vector<std::string> arguments = {
      machine, "-cart", cartridge, "-seconds_to_run", std::to_string(seconds), "-snapshot_directory", mame,
      "-snapname", "screen", "-video", "none", "-sound", "none", "-nothrottle", "-skip_gameinfo", "-noreadconfig",
      // Nothing of MAME's goes to the home folder: every folder it may write to is the test's own.
      "-homepath", mame, "-rompath", mame, "-cfg_directory", mame + "/cfg", "-nvram_directory", mame + "/nvram",
      "-input_directory", mame + "/inp", "-state_directory", mame + "/sta", "-diff_directory", mame + "/diff",
      "-comment_directory", mame + "/comments", "-share_directory", mame + "/share"};
  if (!lua_script.empty()) {
    arguments.push_back("-autoboot_script");
    arguments.push_back(lua_script);
  }
  // MAME ends by itself after the emulated time and takes the snapshot as it goes.
  const ProcessResult result = RunProcess(PLENTHOR_MAME, arguments, folder);
  // MAME 0.251 (Debian 12) faults in about half its exits after an autoboot script, even one that
  // only prints, once the emulated time has run and the snapshot is saved ("Average speed" is its
  // last line). That one fault is let pass; any other end is a failure.
  const bool faulted_at_exit = !lua_script.empty() && result.signal == SIGSEGV &&
                               result.out.find("Average speed") != std::string::npos;
  if (!faulted_at_exit) {
    EXPECT_EQ(result.exit_status, 0) << "signal " << result.signal << "\n" << result.out << result.err;
  }
  const std::string snapshot = mame + "/screen.png";
  if (!Exists(snapshot)) {
    ADD_FAILURE() << "MAME left no snapshot:\n" << result.out << result.err;
    return {};
  }
  return ReadPng(snapshot);
}

Levels ScreenLevels(const RgbPicture& snapshot) {
  if (snapshot.width < kScreenLeft + kScreenWidth || snapshot.height < kScreenTop + kScreenHeight) return {};
  return LevelsOf(snapshot, kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight);
}

Levels PictureLevels(const RgbPicture& picture, std::size_t first_row, std::size_t rows) {
  if (picture.height < first_row + rows) return {};
  return LevelsOf(picture, 0, first_row, picture.width, rows);
}

Levels GameGearLevels(const RgbPicture& picture, std::size_t left, std::size_t top, std::size_t width,
                      std::size_t height) {
  if (picture.width < left + width || picture.height < top + height) return {};
  return LevelsOf(picture, left, top, width, height, GameGearLevel);
}

std::string FirstDifference(const Levels& screen, const Levels& expected, std::size_t rows) {
  if (screen.width != expected.width || screen.height < rows || expected.height < rows) {
    return "sizes differ: screen " + std::to_string(screen.width) + " x " + std::to_string(screen.height) +
           ", expected " + std::to_string(expected.width) + " x " + std::to_string(expected.height) + ", rows " +
           std::to_string(rows);
  }
  for (std::size_t at = 0; at < rows * screen.width * 3; ++at) {
    if (screen.values[at] != expected.values[at]) {
      const std::size_t pixel = at / 3;
      const auto levels = [pixel](const Levels& levels) {
        return std::to_string(levels.values[pixel * 3]) + std::to_string(levels.values[pixel * 3 + 1]) +
               std::to_string(levels.values[pixel * 3 + 2]);
      };
      return "pixel (" + std::to_string(pixel % screen.width) + ", " + std::to_string(pixel / screen.width) +
             "): screen levels (RGB) " + levels(screen) + ", expected " + levels(expected);
    }
  }
  return "";
}

ExportSetText LimitsSet() {
  constexpr std::size_t kTiles = 20;
  constexpr std::size_t kRows = kTiles * 8;
  ExportSetText set;
  for (std::size_t row = 0; row < kRows; ++row) {
    // Plane 0: a run of 128 (127 and a literal of 1), then a literal of 32 alternating bytes.
    const std::uint8_t plane0 = row < 128 ? 0xFF : (row % 2 ? 0x0F : 0xF0);
    // Plane 1: 160 different bytes, a literal of 127 and one of 33.
    const auto plane1 = static_cast<std::uint8_t>(row * 7);
    // Plane 2: a run of exactly 127, then a run of 33.
    const std::uint8_t plane2 = row < 127 ? 0x33 : 0xCC;
    // Plane 3: pairs inside literals, which fill to 127.
    const std::uint8_t plane3 = row % 3 == 0 ? 0xAA : 0x55;
    const std::uint8_t planes[4] = {plane0, plane1, plane2, plane3};
    for (int bit = 7; bit >= 0; --bit) {
      int pixel = 0;
      for (int plane = 0; plane < 4; ++plane) pixel |= ((planes[plane] >> bit) & 1) << plane;
      set.tiles += "0123456789ABCDEF"[pixel];
    }
  }
  constexpr std::size_t kMapRows = 32;
  for (std::size_t y = 0; y < kMapRows; ++y) {
    for (std::size_t x = 0; x < 32; ++x) {
      // Group rows 4 and 5 repeat 0 and 1, so some groups are used again.
      const std::size_t source_y = y >= 16 && y < 24 ? y - 16 : y;
      unsigned entry = static_cast<unsigned>((x + source_y * 3) % kTiles);
      if ((x / 2) % 2) entry |= 0x200;            // across
      if (source_y % 3 == 0) entry |= 0x400;      // down
      if ((x + source_y) % 5 == 0) entry |= 0x800;  // second palette
      if (x % 7 == 0) entry |= 0x1000;            // priority, with no sprite to pass
      char text[5];
      std::snprintf(text, sizeof text, "%04X", entry);
      set.map += text;
    }
  }
  for (unsigned colour = 0; colour < 32; ++colour) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", (colour < 16 ? colour * 11 + 5 : colour * 13 + 7) & 0x3F);
    set.palette += text;
  }
  return set;
}

std::string GameGearPaletteText() {
  std::string text;
  for (unsigned colour = 0; colour < 32; ++colour) {
    // Steps prime to 16 in each channel: every level comes in the 32.
    const unsigned red = (colour * 7 + 3) % 16;
    const unsigned green = (colour * 11 + 5) % 16;
    const unsigned blue = (colour * 13 + 1) % 16;
    char word[5];
    std::snprintf(word, sizeof word, "%04X", blue << 8 | green << 4 | red);
    text += word;
  }
  return text;
}

ExportSetText WriteEncodedSet(const std::filesystem::path& folder, bool example_set, const std::string& base,
                              const std::string& label, const std::string& system,
                              const std::vector<std::string>& encode_options) {
  ExportSetText set = example_set ? ExportSetText{ReadText(PLENTHOR_EXAMPLES_DIR "/level.til"),
                                                  ReadText(PLENTHOR_EXAMPLES_DIR "/level.map"),
                                                  ReadText(PLENTHOR_EXAMPLES_DIR "/level.pal")}
                                  : LimitsSet();
  if (system == "gg") set.palette = GameGearPaletteText();
  WriteFile(Utf8String(folder / (base + ".til")), set.tiles);
  WriteFile(Utf8String(folder / (base + ".map")), set.map);
  WriteFile(Utf8String(folder / (base + ".pal")), set.palette);
  std::vector<std::string> encode = {"encode", base + ".map", "--label", label, "--ram", "$1F00"};
  encode.insert(encode.end(), encode_options.begin(), encode_options.end());
  const ProcessResult encoded = RunCli(encode, folder);
  EXPECT_EQ(encoded.exit_status, 0) << encoded.err;
  const ProcessResult previewed = RunCli({"preview", base + ".map", "--system", system}, folder);
  EXPECT_EQ(previewed.exit_status, 0) << previewed.err;
  return set;
}

}  // namespace plenthor::testing
