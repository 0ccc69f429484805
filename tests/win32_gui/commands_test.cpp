// The buttons through the real window: each writes what plenthor-cli writes for the same inputs (Open
// of a picture what its import writes, after the question box), a failure shows the error box and the
// window goes on, and the settings come back.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>

#include "form/settings_record.hpp"
#include "tests/support/png_fixture.hpp"
#include "tests/support/process.hpp"
#include "tests/win32_gui/window_harness.hpp"

namespace plenthor::gui::win32 {
namespace {

using testing::ReadBytes;

// Lines as plenthor-cli prints them, without their line ends.
std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Bytes with runs and repeats, so every converter has something to find.
std::vector<std::uint8_t> Sample(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    state = state * 1103515245u + 12345u;
    bytes[i] = (i / 64) % 3 == 0 ? 0 : static_cast<std::uint8_t>((state >> 16) % 5);
  }
  return bytes;
}

class Commands : public WindowTest {
 protected:
  // Two tiles of console colours, in a folder of its own.
  std::string WritePicture(const std::string& folder) const {
    testing::PngFixture png{16, 8, 2, std::vector<std::uint8_t>(16 * 8 * 3, 0), {}};
    for (std::size_t at = 8 * 3; at < png.samples.size(); at += 16 * 3 / 2 + 1) png.samples[at] = 255;
    std::filesystem::create_directories(testing::Utf8Path(folder_.File(folder)));
    return folder_.Write(folder + "/level.png", testing::EncodePng(png));
  }
  // The example set in a folder of its own, once for the window and once for the command line.
  std::string CopyExamples(const std::string& folder) const {
    std::filesystem::create_directories(testing::Utf8Path(folder_.File(folder)));
    for (const char* name : {"level.til", "level.map", "level.pal"}) {
      std::filesystem::copy_file(std::filesystem::path(PLENTHOR_EXAMPLES_DIR) / name,
                                 testing::Utf8Path(folder_.File(folder + "/" + name)));
    }
    return folder_.File(folder);
  }
  testing::ProcessResult Cli(const std::vector<std::string>& arguments) {
    const testing::ProcessResult result = testing::RunCli(arguments, folder_.path());
    EXPECT_EQ(result.exit_status, 0) << result.err;
    return result;
  }
};

TEST_F(Commands, OpenThenEncodeWritesTheCommandLinesListings) {
  const std::string window = CopyExamples("window");
  const std::string cli = CopyExamples("cli");
  Start();
  Answer("OpenDialog1", window + "\\level.map");
  Press("Button2");
  EXPECT_EQ(Field("TileFileEdit"), window + "\\level.til");
  EXPECT_EQ(Field("PalFileEdit"), window + "\\level.pal");
  SetField("FileLabelEdit", "lvl1");
  Press("Button3");
  EXPECT_TRUE(errors().empty()) << errors().front();

  const testing::ProcessResult result = Cli({"encode", cli + "\\level.map", "--label", "lvl1"});
  for (const char* listing : {"level.ctil", "level.cmtl", "level.cmp"}) {
    SCOPED_TRACE(listing);
    const std::vector<std::uint8_t> written = ReadBytes(window + "\\" + listing);
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(written, ReadBytes(cli + "\\" + listing));
  }
  // The command line opens the set too, so both report the same steps.
  EXPECT_EQ(Lines("ListBox2"), OutputLines(result.out));
}

TEST_F(Commands, OpenOfAPictureWritesWhatImportWritesAfterTheQuestion) {
  WritePicture("window");
  WritePicture("cli");
  const std::string window = folder_.File("window");
  const std::string cli = folder_.File("cli");
  folder_.Write("window/level.pal", "earlier");
  Start();
  Reply(false);
  Answer("OpenDialog1", window + "\\level.png");
  Press("Button2");
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_NE(questions()[0].find(window + "\\level.pal"), std::string::npos) << questions()[0];
  EXPECT_EQ(testing::ReadText(window + "\\level.pal"), "earlier");
  EXPECT_FALSE(testing::Exists(window + "\\level.til"));
  EXPECT_TRUE(Lines("ListBox2").empty());

  Reply(true);
  Answer("OpenDialog1", window + "\\level.png");
  Press("Button2");
  EXPECT_TRUE(errors().empty()) << errors().front();
  EXPECT_EQ(Field("TileFileEdit"), window + "\\level.til");
  EXPECT_EQ(Field("MapFileEdit"), window + "\\level.map");
  EXPECT_EQ(Field("PalFileEdit"), window + "\\level.pal");
  const testing::ProcessResult result = Cli({"import", cli + "\\level.png"});
  for (const char* file : {"level.til", "level.map", "level.pal"}) {
    EXPECT_EQ(ReadBytes(window + "\\" + file), ReadBytes(cli + "\\" + file)) << file;
  }
  // The same lines, the summary naming the window's own picture.
  std::vector<std::string> expected = OutputLines(result.out);
  ASSERT_FALSE(expected.empty());
  expected.back().replace(0, ("Imported " + cli).size(), "Imported " + window);
  EXPECT_EQ(Lines("ListBox2"), expected);
}

TEST_F(Commands, TheSystemQuestionBoxAsksWithNoAsItsDefault) {
  const std::string window = folder_.File("window");
  WritePicture("window");
  FormSeams seams = Seams();
  seams.ask = nullptr;  // the system's question box
  StartWith(std::move(seams));
  // The box runs its own message loop, which hands the timer here the box to read and answer.
  struct Seen {
    std::wstring title;
    std::wstring text;
    bool yes_and_no = false;
    bool no_is_default = false;
    bool answered = false;
    bool answer_yes = false;
  };
  static Seen seen;
  const TIMERPROC answer = [](HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND candidate, LPARAM found) {
          wchar_t kind[16] = {};
          GetClassNameW(candidate, kind, 16);
          if (std::wstring(kind) != L"#32770" || !IsWindowVisible(candidate)) return TRUE;
          *reinterpret_cast<HWND*>(found) = candidate;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr || seen.answered) return;
    seen.answered = true;
    wchar_t title[64] = {};
    GetWindowTextW(box, title, 64);
    seen.title = title;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM) {
          wchar_t text[1024] = {};
          GetWindowTextW(child, text, 1024);
          seen.text += text;
          seen.text += L'\n';
          return TRUE;
        },
        0);
    seen.yes_and_no = GetDlgItem(box, IDYES) != nullptr && GetDlgItem(box, IDNO) != nullptr &&
                      GetDlgItem(box, IDOK) == nullptr;
    const auto is_default = [box](int id) {
      return (GetWindowLongW(GetDlgItem(box, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    };
    seen.no_is_default = is_default(IDNO) && !is_default(IDYES);
    PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(seen.answer_yes ? IDYES : IDNO), 0);
  };
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    folder_.Write("window/level.map", "earlier");
    Answer("OpenDialog1", window + "\\level.png");
    seen = Seen{};
    seen.answer_yes = yes;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, answer);
    Press("Button2");
    KillTimer(nullptr, timer);
    EXPECT_TRUE(seen.answered) << "the question box was shown";
    EXPECT_EQ(runtime::Narrow(seen.title), "Plenthor");
    EXPECT_NE(runtime::Narrow(seen.text).find(window + "\\level.map"), std::string::npos) << runtime::Narrow(seen.text);
    EXPECT_TRUE(seen.yes_and_no);
    EXPECT_TRUE(seen.no_is_default) << "Enter by habit keeps the earlier set";
    EXPECT_EQ(testing::ReadText(window + "\\level.map") == "earlier", !yes);
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(Commands, BadRamTextShowsTheErrorBoxAndTheWindowGoesOn) {
  const std::string window = CopyExamples("window");
  Start();
  Answer("OpenDialog1", window + "\\level.map");
  Press("Button2");
  SetField("MaxRamEdit", "12x");
  Press("Button3");
  EXPECT_EQ(errors(), std::vector<std::string>{"'12x' is not a valid integer value"});
  EXPECT_NE(form_->window(), nullptr);

  std::filesystem::remove(testing::Utf8Path(window + "\\level.cmp"));
  SetField("MaxRamEdit", "$D00");
  Press("Button3");
  EXPECT_EQ(errors().size(), 1u) << "the next press runs normally";
  EXPECT_FALSE(ReadBytes(window + "\\level.cmp").empty());
}

// One converter panel: how the window is driven, the command line that does the same, and the
// files both write. Each side works in a folder of its own holding in.bin and in.txt; a save
// dialog is answered with out.bin or out.asm there.
struct PanelCase {
  const char* name;
  std::function<void(const std::string& folder)> drive;
  std::function<std::vector<std::string>(const std::string& folder)> cli;
  std::vector<const char*> outputs;
  const char* list_box;  // the panel's message list, or null
};

TEST_F(Commands, EachConverterPanelWritesWhatTheCommandLineWrites) {
  const std::vector<std::uint8_t> binary = Sample(2048);
  const std::string hex_text = testing::ReadText(std::string(PLENTHOR_EXAMPLES_DIR) + "/level.til");
  const auto listing = [this](const char* radio_button, const char* label) {
    return [this, radio_button, label](const std::string& folder) {
      SetField("BAFileName", folder + "\\in.bin");
      SetField("MapEdit", label);
      Press(radio_button);
      Answer("SaveDialog2", folder + "\\out.asm");
      Press("BAConvertBttn");
    };
  };
  const auto bin2asm = [](const char* mode, const char* label) {
    return [mode, label](const std::string& folder) {
      return std::vector<std::string>{"bin2asm", folder + "\\in.bin", folder + "\\out.asm", "--mode", mode,
                                      "--label", label};
    };
  };
  const std::vector<PanelCase> cases = {
      {"groups",
       [this](const std::string& folder) {
         Answer("OpenDialog1", folder + "\\in.bin");
         Press("OpenButton");
         Answer("SaveDialog1", folder + "\\out.bin");
         Press("EncodeButton");
       },
       [](const std::string& folder) {
         return std::vector<std::string>{"groups", folder + "\\in.bin", folder + "\\out.bin"};
       },
       {"out.bin", "out.bin.etr"}, "ListBox1"},
      {"byte", listing("RadioButton3", "lvl1"), bin2asm("byte", "lvl1"), {"out.asm"}, nullptr},
      {"word", listing("RadioButton4", ""), bin2asm("word", ""), {"out.asm"}, nullptr},
      {"data", listing("RadioButton5", "map"), bin2asm("data", "map"), {"out.asm"}, nullptr},
      {"hex2tile",
       [this](const std::string& folder) {
         SetField("H2Tfilename", folder + "\\in.txt");
         Press("h2tbutton");
       },
       [](const std::string& folder) { return std::vector<std::string>{"hex2tile", folder + "\\in.txt"}; },
       {"in.txt.bin"}, nullptr},
      {"compress",
       [this](const std::string& folder) {
         SetField("CFilename", folder + "\\in.bin");
         Press("CompButton");
       },
       [](const std::string& folder) { return std::vector<std::string>{"compress", folder + "\\in.bin"}; },
       {"in.bin.cbn"}, nullptr},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string window = std::string("window-") + c.name;
    const std::string cli = std::string("cli-") + c.name;
    for (const std::string& side : {window, cli}) {
      std::filesystem::create_directories(testing::Utf8Path(folder_.File(side)));
      folder_.Write(side + "/in.bin", binary);
      folder_.Write(side + "/in.txt", hex_text);
    }
    Start();
    c.drive(folder_.File(window));
    EXPECT_TRUE(errors().empty()) << errors().front();
    const std::vector<std::string> lines = c.list_box ? Lines(c.list_box) : std::vector<std::string>();
    // Closed as a user closes it, so the next start finds a whole settings record.
    Close();
    const testing::ProcessResult result = Cli(c.cli(folder_.File(cli)));
    if (c.list_box) {
      EXPECT_EQ(lines, OutputLines(result.out));
    }
    for (const char* output : c.outputs) {
      SCOPED_TRACE(output);
      const std::vector<std::uint8_t> written = ReadBytes(folder_.File(window + "/" + output));
      EXPECT_FALSE(written.empty());
      EXPECT_EQ(written, ReadBytes(folder_.File(cli + "/" + output)));
    }
  }
}

TEST_F(Commands, CloseWritesTheRecordTheLinuxWindowWritesAndStartRestoresIt) {
  Start();
  const app::MainPanel fields{.tile_file = "C:\\sets\\h\xC3\xA9ros.til",
                              .map_file = "C:\\sets\\level.map",
                              .palette_file = "",
                              .label = "lvl1",
                              .max_ram = "3328",
                              .base_path = "",
                              .export_folder = ""};
  SetField("TileFileEdit", fields.tile_file);
  SetField("MapFileEdit", fields.map_file);
  SetField("FileLabelEdit", fields.label);
  SetField("MaxRamEdit", fields.max_ram);
  Close();
  const form::SettingsBytes expected = form::EncodeSettingsRecord(fields);
  EXPECT_EQ(ReadBytes(folder_.File("Plenthor.cfg")), std::vector<std::uint8_t>(expected.begin(), expected.end()));

  Start();
  EXPECT_EQ(Field("TileFileEdit"), fields.tile_file);
  EXPECT_EQ(Field("MapFileEdit"), fields.map_file);
  EXPECT_EQ(Field("PalFileEdit"), "");
  EXPECT_EQ(Field("FileLabelEdit"), fields.label);
  EXPECT_EQ(Field("MaxRamEdit"), fields.max_ram);
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace plenthor::gui::win32
