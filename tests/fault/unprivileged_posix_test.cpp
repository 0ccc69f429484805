// Permission failures, checked as a user the system can refuse: root passes every permission check,
// so a root run starts this program again as "nobody" to run the Unprivileged tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "form/settings_file.hpp"
#include "runtime/input_file.hpp"
#include "runtime/runtime_error.hpp"
#include "tests/support/encode_alone.hpp"
#include "tests/support/expect_error.hpp"
#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"
#include "tools/bin_to_listing.hpp"

namespace plenthor {
namespace {

using testing::Exists;
using testing::ReadText;
using testing::TempFolder;

constexpr const char* kNobody = "65534";

class Unprivileged : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so nothing below is tried with root's
    // rights.
    if (::geteuid() == 0) GTEST_SKIP() << "root passes every permission check; AsNobody runs these";
  }
  TempFolder folder_;
};

TEST_F(Unprivileged, OutputFolderWithoutWriteAccess) {
  const std::string tile = folder_.Write("level.til", "01234567");
  std::filesystem::create_directory(folder_.path() / "locked");
  ::chmod((folder_.path() / "locked").c_str(), 0555);
  testing::ExpectErrorText(
      [&] { testing::EncodeTilesAlone(tile, "l", folder_.File("locked/level")); },
      "File access denied");
  testing::ExpectErrorText(
      [&] {
        tools::ConvertBinToListing({.input_file = tile,
                                    .label = "l",
                                    .mode = tools::ListingMode::Byte,
                                    .output_file = folder_.File("locked/x.asm")});
      },
      "File access denied");
  EXPECT_FALSE(Exists(folder_.File("locked/level.ctil")));
  EXPECT_EQ(ReadText(tile), "01234567");
}

TEST_F(Unprivileged, InputWithoutReadAccess) {
  const std::string tile = folder_.Write("level.til", "01234567");
  folder_.Write("level.ctil", "earlier");
  ::chmod(tile.c_str(), 0);
  testing::ExpectErrorText([&] { runtime::InputFile file(tile); }, "File access denied");
  testing::ExpectErrorText(
      [&] { testing::EncodeTilesAlone(tile, "l", folder_.File("level")); },
      "File access denied");
  EXPECT_EQ(ReadText(folder_.File("level.ctil")), "earlier");
}

// Load and Store differ here: Load still returns the record and only warns, while Store throws and
// must leave the file as it was.
TEST_F(Unprivileged, ReadOnlySettingsFileIsReadAndNamedWhenItCannotBeSaved) {
  testing::CurrentDirectoryGuard in_folder(folder_.path());
  app::MainPanel stored;
  stored.label = "kept";
  const form::SettingsBytes bytes = form::EncodeSettingsRecord(stored);
  const std::string record(bytes.begin(), bytes.end());
  const std::string config = folder_.Write(form::kSettingsFileName, record);
  ::chmod(config.c_str(), 0444);
  form::SettingsFile settings;
  const form::SettingsLoad load = settings.Load();
  EXPECT_EQ(load.problem, "Settings will not be saved to Plenthor.cfg: File access denied");
  ASSERT_TRUE(load.record.has_value()) << "a file that can be read gives its record";
  EXPECT_EQ(load.record->label, "kept");
  // The values differ from the stored record, so a partial write would show in the final
  // comparison. The initializers follow the declaration order of MainPanel, which C++ demands, so
  // the letters are out of order.
  const app::MainPanel fields{.tile_file = "a",
                              .map_file = "b",
                              .palette_file = "c",
                              .label = "f",
                              .max_ram = "g",
                              .base_path = "e",
                              .export_folder = "d"};
  testing::ExpectErrorText([&] { settings.Store(fields); },
                           "Settings not saved to Plenthor.cfg: File access denied");
  EXPECT_EQ(ReadText(config), record);
}

TEST_F(Unprivileged, SettingsFileInAFolderWithoutWriteAccess) {
  std::filesystem::create_directory(folder_.path() / "locked");
  ::chmod((folder_.path() / "locked").c_str(), 0555);
  testing::CurrentDirectoryGuard in_folder(folder_.path() / "locked");
  form::SettingsFile settings;
  // No settings file exists here, so there is no record; the problem names only the refused save,
  // not the missing file.
  const form::SettingsLoad load = settings.Load();
  EXPECT_EQ(load.problem, "Settings will not be saved to Plenthor.cfg: File access denied");
  EXPECT_FALSE(load.record.has_value());
  testing::ExpectErrorText([&] { settings.Store({}); }, "Settings not saved to Plenthor.cfg: File access denied");
  EXPECT_FALSE(Exists(folder_.File("locked/Plenthor.cfg")));
}

// Starts a copy of this test program as "nobody" (a copy, since the build folder may be closed to it).
TEST(AsNobody, PassesEveryPermissionCheck) {
  if (::geteuid() != 0) GTEST_SKIP() << "already unprivileged: the Unprivileged tests ran themselves";
  if (!Exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv (util-linux) is missing";
  TempFolder copy_folder;
  // Both the folder and the program get mode 0755: the other user must be able to enter the one
  // and execute the other.
  const std::string program = copy_folder.File("fault_tests");
  // The link /proc/self/exe names the program now running, whatever its build path.
  std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), program);
  ::chmod(copy_folder.path().c_str(), 0755);
  ::chmod(program.c_str(), 0755);

  // --clear-groups drops root's supplementary groups, which would otherwise stay with the new
  // user. The filter leaves out AsNobody, and --gtest_brief=0 overrides a brief setting in the
  // environment.
  const testing::ProcessResult result =
      testing::RunProcess("/usr/bin/setpriv",
                          {"--reuid", kNobody, "--regid", kNobody, "--clear-groups", "--", program,
                           "--gtest_filter=Unprivileged.*", "--gtest_brief=0"},
                          "/tmp");
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exit_status, 0) << result.out << result.err;
  // An exit status of 0 is not enough, since skipped tests do not fail a run and a filter may
  // match nothing. The number is the count of Unprivileged tests and must change when one is added
  // or removed.
  EXPECT_NE(result.out.find("[  PASSED  ] 4 tests."), std::string::npos) << result.out;
  EXPECT_EQ(result.out.find("SKIPPED"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace plenthor
