// "Plenthor.cfg": loaded when the window is created, written back when it closes.
#include <QLineEdit>
#include <QPushButton>

#include "app/settings_record.hpp"
#include "tests/gui/form_harness.hpp"

namespace plenthor::gui {
namespace {

using testing::ReadBytes;

// Takes the window through start and close and compares its fields with the bytes of the settings
// file in the fixture's folder. A complete record is 1552 bytes, made of slots that each begin
// with a length byte followed by the text. The file is written at close, so tests call CloseForm
// before they read it with Slot, and start the window again to see what is loaded.
class Settings : public FormTest {
 protected:
  std::string ConfigFile() const { return folder_.File("Plenthor.cfg"); }
  // The byte at the offset is the length, and the text follows it. The file must already hold the
  // whole slot.
  std::string Slot(std::size_t offset) const {
    const std::vector<std::uint8_t> bytes = ReadBytes(ConfigFile());
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1),
                       bytes.begin() + static_cast<std::ptrdiff_t>(offset + 1 + bytes[offset]));
  }
};

TEST_F(Settings, FirstStartCreatesEmptyFileAndCloseWritesRecord) {
  TForm1& form = StartForm();
  EXPECT_TRUE(errors_.isEmpty());
  EXPECT_EQ(ReadBytes(ConfigFile()).size(), 0u);
  EXPECT_EQ(form.MaxRamEdit->text(), "$D00");
  EXPECT_EQ(form.TileFileEdit->text(), "");
  CloseForm();
  const std::vector<std::uint8_t> bytes = ReadBytes(ConfigFile());
  ASSERT_EQ(bytes.size(), 1552u);
  // Length 4, then the bytes of "$D00".
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 1536, bytes.begin() + 1541),
            (std::vector<std::uint8_t>{0x04, 0x24, 0x44, 0x30, 0x30}));
  EXPECT_EQ(bytes[768], 0) << "no export set opened: empty export folder";
}

TEST_F(Settings, FieldsBasePathAndFolderComeBack) {
  // All three files of the set exist, so opening the map fills all three fields.
  for (const char* suffix : {".til", ".map", ".pal"}) folder_.Write(std::string("level") + suffix, "");
  TForm1& form = StartForm();
  open_dialog1_->Answer(Path("level.map"));
  form.Button2->click();
  form.FileLabelEdit->setText("lvl1");
  form.MaxRamEdit->setText("3328");
  CloseForm();
  EXPECT_EQ(Slot(768), folder_.path().string());
  EXPECT_EQ(Slot(1024), folder_.File("level"));

  TForm1& again = StartForm();
  EXPECT_EQ(again.TileFileEdit->text(), Path("level.til"));
  EXPECT_EQ(again.MapFileEdit->text(), Path("level.map"));
  EXPECT_EQ(again.PalFileEdit->text(), Path("level.pal"));
  EXPECT_EQ(again.FileLabelEdit->text(), "lvl1");
  EXPECT_EQ(again.MaxRamEdit->text(), "3328");
  EXPECT_EQ(again.base_path(), folder_.File("level"));
  EXPECT_EQ(again.export_folder(), "") << "the export folder starts empty in every run";
  EXPECT_EQ(open_dialog1_->InitialDir(), QString::fromStdString(folder_.path().string()));

  CloseForm();
  EXPECT_EQ(Slot(768), "") << "a run without Open stores an empty export folder";
  EXPECT_EQ(Slot(1024), folder_.File("level")) << "the base path goes back as it was read";
}

TEST_F(Settings, LongTextsAreCutToTheirSlots) {
  TForm1& form = StartForm();
  // A length byte counts to 255 at most, so 45 of the 300 characters are dropped.
  form.TileFileEdit->setText(QString(300, 'x'));
  // The last slot runs from 1536 to 1552: one length byte and 15 for text, so 5 of these 20 digits
  // go.
  form.MaxRamEdit->setText("12345678901234567890");
  // Cutting at 255 bytes would leave half of the two-byte last character, so the text ends before
  // it, at 254.
  form.FileLabelEdit->setText(QString(254, 'a') + QString::fromUtf8("\xC3\xA9"));  // 256 bytes in UTF-8
  CloseForm();
  EXPECT_EQ(Slot(0), std::string(255, 'x'));
  EXPECT_EQ(Slot(1536), "123456789012345");
  EXPECT_EQ(Slot(1280), std::string(254, 'a')) << "a cut never splits a character";
}

TEST_F(Settings, ShortFileFailsAtStartAndIsCompletedAtClose) {
  // 100 bytes are fewer than a record's 1552, so loading fails and the fields keep their defaults.
  folder_.Write("Plenthor.cfg", std::string(100, '\x05'));
  TForm1& form = StartForm();
  EXPECT_EQ(errors_, QStringList{"Read beyond end of file"});
  EXPECT_EQ(form.TileFileEdit->text(), "");
  EXPECT_EQ(form.MaxRamEdit->text(), "$D00");
  CloseForm();
  EXPECT_EQ(ReadBytes(ConfigFile()).size(), 1552u);
  StartForm();
  // The list of errors runs on across starts: still one entry means the second start read the
  // completed file without an error.
  EXPECT_EQ(errors_.size(), 1);
}

TEST_F(Settings, LongerFileKeepsItsTail) {
  app::SettingsRecord record;
  record.label = "kept";
  const app::SettingsBytes bytes = app::EncodeSettingsRecord(record, true);
  // The record is followed by four bytes, 1552 + 4 = 1556. Closing must overwrite the record and
  // leave the rest alone.
  folder_.Write("Plenthor.cfg", std::string(bytes.begin(), bytes.end()) + "tail");
  TForm1& form = StartForm();
  EXPECT_EQ(form.FileLabelEdit->text(), "kept");
  form.FileLabelEdit->setText("new");
  CloseForm();
  const std::vector<std::uint8_t> after = ReadBytes(ConfigFile());
  ASSERT_EQ(after.size(), 1556u);
  EXPECT_EQ(std::string(after.end() - 4, after.end()), "tail");
  EXPECT_EQ(Slot(1280), "new");
}

TEST_F(Settings, LengthBeyondItsSlotReadsTheSlotOnly) {
  app::SettingsBytes bytes{};
  // A length of 200 in a slot with room for 15 would read past the record's end if it were
  // followed. Only the 15 sevens at 1537 to 1551 may come back.
  bytes[1536] = 200;
  for (std::size_t i = 1537; i < 1552; ++i) bytes[i] = '7';
  folder_.Write("Plenthor.cfg", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TForm1& form = StartForm();
  EXPECT_EQ(form.MaxRamEdit->text(), QString(15, '7'));
}

}  // namespace
}  // namespace plenthor::gui
