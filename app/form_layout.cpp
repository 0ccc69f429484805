// The controls of Form1 at their designed places; the renderers draw exactly this.
#include "app/form_layout.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace plenthor::app {
namespace {

using enum ControlKind;

constexpr std::array kControls = {
    // The five panels, in creation and tab order; the main panel, created last, lies over the others.
    ControlLayout{kGroupBox, "PlenthorBox", kFormName, "Plenthor", {280, 184, 257, 257}, 0},
    ControlLayout{kGroupBox, "BtoABox", kFormName, "Bin to Asm For Map Data", {288, 8, 233, 137}, 1},
    ControlLayout{kGroupBox, "GroupBox1", kFormName, "Hex To Tile", {336, 480, 233, 113}, 2},
    ControlLayout{kGroupBox, "CompressBox", kFormName, "Compress", {24, 528, 233, 121}, 3},
    ControlLayout{kGroupBox, "GroupBox2", kFormName, "Tile and Map Compression", {0, 0, 281, 329}, 4},

    // Binary map group tool.
    ControlLayout{kButton, "EncodeButton", "PlenthorBox", "Encode", {86, 144, 67, 17}, 0},
    ControlLayout{kListBox, "ListBox1", "PlenthorBox", "", {8, 168, 233, 81}, 1},
    ControlLayout{kGroupBox, "PlenthorFileBox", "PlenthorBox", "File", {8, 16, 241, 41}, 2},
    ControlLayout{kButton, "OpenButton", "PlenthorFileBox", "Open", {6, 16, 51, 17}, 0},
    ControlLayout{kEdit, "FileNameEdit", "PlenthorFileBox", "", {64, 16, 169, 21}, 1, true, true},
    ControlLayout{kGroupBox, "PlenthoroptionBox", "PlenthorBox", "Compression Options", {8, 64, 241, 65}, 3},
    // The options are shown but have no effect, so they cannot be changed.
    ControlLayout{kRadioButton, "RadioButton2", "PlenthoroptionBox", "Type B", {176, 40, 57, 17}, 0, false},
    ControlLayout{kRadioButton, "RadioButton1", "PlenthoroptionBox", "Type A", {176, 24, 57, 17}, 1, false, false, true},
    ControlLayout{kCheckBox, "PlenthorCompCheckBox", "PlenthoroptionBox", "Compress Output Tile Data", {8, 24, 161, 17}, 2, false},

    // Binary-to-listing converter.
    ControlLayout{kButton, "BAOpenButton", "BtoABox", "Open", {8, 24, 57, 17}, 0},
    ControlLayout{kEdit, "BAFileName", "BtoABox", "", {72, 24, 153, 21}, 1},
    ControlLayout{kButton, "BAConvertBttn", "BtoABox", "Convert", {160, 112, 65, 17}, 2},
    ControlLayout{kRadioButton, "RadioButton3", "BtoABox", "Byte", {8, 48, 57, 17}, 3, true, false, true},
    ControlLayout{kRadioButton, "RadioButton4", "BtoABox", "Word", {8, 72, 57, 17}, 4},
    ControlLayout{kEdit, "MapEdit", "BtoABox", "", {160, 48, 65, 21}, 5},
    ControlLayout{kRadioButton, "RadioButton5", "BtoABox", "Compressed Data", {8, 96, 113, 17}, 6},
    ControlLayout{kLabel, "MapLabel", "BtoABox", "Label:", {128, 48, 29, 13}, -1},

    // Hex-to-tile converter.
    ControlLayout{kEdit, "H2Tfilename", "GroupBox1", "", {8, 24, 153, 21}, 0},
    ControlLayout{kButton, "Button1", "GroupBox1", "Open", {168, 24, 57, 17}, 1},
    ControlLayout{kButton, "h2tbutton", "GroupBox1", "Hex To Tile", {72, 64, 75, 25}, 2},

    // Raw plane compressor.
    ControlLayout{kEdit, "CFilename", "CompressBox", "", {8, 24, 153, 21}, 0},
    ControlLayout{kButton, "CObutton", "CompressBox", "Open", {168, 24, 57, 17}, 1},
    ControlLayout{kButton, "CompButton", "CompressBox", "CompButton", {80, 80, 75, 25}, 2},
    ControlLayout{kEdit, "Edit1", "CompressBox", "Edit1", {176, 88, 49, 21}, 3},

    // Main panel.
    ControlLayout{kLabel, "Label1", "GroupBox2", "Tile Data:", {8, 32, 46, 13}, -1},
    ControlLayout{kEdit, "TileFileEdit", "GroupBox2", "", {64, 32, 209, 21}, 0},
    ControlLayout{kLabel, "Label2", "GroupBox2", "Map Data:", {8, 64, 50, 13}, -1},
    ControlLayout{kEdit, "MapFileEdit", "GroupBox2", "", {64, 64, 209, 21}, 1},
    ControlLayout{kLabel, "Label3", "GroupBox2", "Pal Data:", {8, 96, 44, 13}, -1},
    ControlLayout{kEdit, "PalFileEdit", "GroupBox2", "", {64, 96, 209, 21}, 2},
    ControlLayout{kLabel, "Label4", "GroupBox2", "Label:", {24, 136, 29, 13}, -1},
    ControlLayout{kEdit, "FileLabelEdit", "GroupBox2", "", {64, 136, 81, 21}, 6},
    ControlLayout{kButton, "Button2", "GroupBox2", "Open", {216, 136, 57, 17}, 3},
    ControlLayout{kButton, "Button3", "GroupBox2", "Encode", {216, 160, 57, 17}, 5},
    ControlLayout{kLabel, "Label5", "GroupBox2", "Ram Available:", {16, 168, 71, 13}, -1},
    ControlLayout{kEdit, "MaxRamEdit", "GroupBox2", "$D00", {104, 168, 41, 21}, 7},
    ControlLayout{kListBox, "ListBox2", "GroupBox2", "", {8, 200, 265, 121}, 4},
};

constexpr std::array kDialogs = {
    DialogLayout{.name = "OpenDialog1",
                 .kind = DialogKind::kOpen,
                 .filter = "Tile Studio Files (*.map;*.til;*.pal)|*.map;*.til;*.pal"},
    DialogLayout{.name = "SaveDialog1", .kind = DialogKind::kSave, .filter = "*.bin", .default_extension = "*.bin"},
    DialogLayout{.name = "OpenDialog2", .kind = DialogKind::kOpen, .filter = "*.bin", .initial_folder = "C:\\"},
    DialogLayout{
        .name = "SaveDialog2", .kind = DialogKind::kSave, .filter = "*.asm|*.inc", .default_extension = "*.asm"},
};

template <typename Entry, std::size_t Count>
const Entry& Named(const std::array<Entry, Count>& layouts, std::string_view name) {
  for (const Entry& layout : layouts) {
    if (layout.name == name) return layout;
  }
  throw std::out_of_range("Form1 has nothing named " + std::string(name));
}

}  // namespace

std::span<const ControlLayout> FormControls() { return kControls; }

std::span<const DialogLayout> FormDialogs() { return kDialogs; }

const ControlLayout& Control(std::string_view name) { return Named(kControls, name); }

const DialogLayout& Dialog(std::string_view name) { return Named(kDialogs, name); }

std::vector<FilterEntry> FilterEntries(std::string_view filter) {
  std::vector<FilterEntry> entries;
  while (!filter.empty()) {
    const std::size_t bar = filter.find('|');
    const std::string_view description = filter.substr(0, bar);
    filter = bar == std::string_view::npos ? std::string_view() : filter.substr(bar + 1);
    const std::size_t next = filter.find('|');
    std::string_view patterns = filter.substr(0, next);
    filter = next == std::string_view::npos ? std::string_view() : filter.substr(next + 1);
    if (patterns.empty()) patterns = description;
    entries.push_back({description, patterns});
  }
  return entries;
}

}  // namespace plenthor::app
