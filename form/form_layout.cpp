// The controls of Form1 at their designed places; the renderers draw exactly this.
#include "form/form_layout.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace plenthor::form {
namespace {

using enum ControlKind;

// What the rows below mark beside the defaults.
constexpr ControlState kDisabled{.enabled = false};
constexpr ControlState kReadOnly{.read_only = true};
constexpr ControlState kChecked{.checked = true};
constexpr ControlState kDisabledChecked{.enabled = false, .checked = true};

constexpr std::array kControls = {
    // The five panels, in creation and tab order; the main panel, created last, lies over the others.
    ControlLayout{kGroupBox, kPlenthorBox, kFormName, "Plenthor", {280, 184, 257, 257}, 0},
    ControlLayout{kGroupBox, kBtoABox, kFormName, "Bin to Asm For Map Data", {288, 8, 233, 137}, 1},
    ControlLayout{kGroupBox, kGroupBox1, kFormName, "Hex To Tile", {336, 480, 233, 113}, 2},
    ControlLayout{kGroupBox, kCompressBox, kFormName, "Compress", {24, 528, 233, 121}, 3},
    ControlLayout{kGroupBox, kGroupBox2, kFormName, "Tile and Map Compression", {0, 0, 281, 329}, 4},

    // Binary map group tool.
    ControlLayout{kButton, kEncodeButton, kPlenthorBox, "Encode", {86, 144, 67, 17}, 0},
    ControlLayout{kListBox, kListBox1, kPlenthorBox, "", {8, 168, 233, 81}, 1},
    ControlLayout{kGroupBox, kPlenthorFileBox, kPlenthorBox, "File", {8, 16, 241, 41}, 2},
    ControlLayout{kButton, kOpenButton, kPlenthorFileBox, "Open", {6, 16, 51, 17}, 0},
    ControlLayout{kEdit, kFileNameEdit, kPlenthorFileBox, "", {64, 16, 169, 21}, 1, kReadOnly},
    ControlLayout{kGroupBox, kPlenthoroptionBox, kPlenthorBox, "Compression Options", {8, 64, 241, 65}, 3},
    // The options are shown but have no effect, so they cannot be changed.
    ControlLayout{kRadioButton, kRadioButton2, kPlenthoroptionBox, "Type B", {176, 40, 57, 17}, 0, kDisabled},
    ControlLayout{kRadioButton, kRadioButton1, kPlenthoroptionBox, "Type A", {176, 24, 57, 17}, 1, kDisabledChecked},
    ControlLayout{kCheckBox, kPlenthorCompCheckBox, kPlenthoroptionBox, "Compress Output Tile Data",
                  {8, 24, 161, 17}, 2, kDisabled},

    // Binary-to-listing converter.
    ControlLayout{kButton, kBAOpenButton, kBtoABox, "Open", {8, 24, 57, 17}, 0},
    ControlLayout{kEdit, kBAFileName, kBtoABox, "", {72, 24, 153, 21}, 1},
    ControlLayout{kButton, kBAConvertBttn, kBtoABox, "Convert", {160, 112, 65, 17}, 2},
    ControlLayout{kRadioButton, kRadioButton3, kBtoABox, "Byte", {8, 48, 57, 17}, 3, kChecked},
    ControlLayout{kRadioButton, kRadioButton4, kBtoABox, "Word", {8, 72, 57, 17}, 4},
    ControlLayout{kEdit, kMapEdit, kBtoABox, "", {160, 48, 65, 21}, 5},
    ControlLayout{kRadioButton, kRadioButton5, kBtoABox, "Compressed Data", {8, 96, 113, 17}, 6},
    ControlLayout{kLabel, kMapLabel, kBtoABox, "Label:", {128, 48, 29, 13}, -1},

    // Hex-to-tile converter.
    ControlLayout{kEdit, kH2Tfilename, kGroupBox1, "", {8, 24, 153, 21}, 0},
    ControlLayout{kButton, kButton1, kGroupBox1, "Open", {168, 24, 57, 17}, 1},
    ControlLayout{kButton, kH2tbutton, kGroupBox1, "Hex To Tile", {72, 64, 75, 25}, 2},

    // Raw plane compressor.
    ControlLayout{kEdit, kCFilename, kCompressBox, "", {8, 24, 153, 21}, 0},
    ControlLayout{kButton, kCObutton, kCompressBox, "Open", {168, 24, 57, 17}, 1},
    ControlLayout{kButton, kCompButton, kCompressBox, "CompButton", {80, 80, 75, 25}, 2},
    ControlLayout{kEdit, kEdit1, kCompressBox, "Edit1", {176, 88, 49, 21}, 3},

    // Main panel.
    ControlLayout{kLabel, kLabel1, kGroupBox2, "Tile Data:", {8, 32, 46, 13}, -1},
    ControlLayout{kEdit, kTileFileEdit, kGroupBox2, "", {64, 32, 209, 21}, 0},
    ControlLayout{kLabel, kLabel2, kGroupBox2, "Map Data:", {8, 64, 50, 13}, -1},
    ControlLayout{kEdit, kMapFileEdit, kGroupBox2, "", {64, 64, 209, 21}, 1},
    ControlLayout{kLabel, kLabel3, kGroupBox2, "Pal Data:", {8, 96, 44, 13}, -1},
    ControlLayout{kEdit, kPalFileEdit, kGroupBox2, "", {64, 96, 209, 21}, 2},
    ControlLayout{kLabel, kLabel4, kGroupBox2, "Label:", {24, 136, 29, 13}, -1},
    ControlLayout{kEdit, kFileLabelEdit, kGroupBox2, "", {64, 136, 81, 21}, 6},
    ControlLayout{kButton, kButton2, kGroupBox2, "Open", {216, 136, 57, 17}, 3},
    ControlLayout{kButton, kButton3, kGroupBox2, "Encode", {216, 160, 57, 17}, 5},
    ControlLayout{kLabel, kLabel5, kGroupBox2, "Ram Available:", {16, 168, 71, 13}, -1},
    ControlLayout{kEdit, kMaxRamEdit, kGroupBox2, "$D00", {104, 168, 41, 21}, 7},
    ControlLayout{kListBox, kListBox2, kGroupBox2, "", {8, 200, 265, 121}, 4},
};

constexpr std::array kDialogs = {
    DialogLayout{.name = kOpenDialog1,
                 .kind = DialogKind::kOpen,
                 .filter = "Tile Studio Files (*.map;*.til;*.pal)|*.map;*.til;*.pal|"
                           "Pictures and Tiled maps (*.png;*.tmx;*.tmj)|*.png;*.tmx;*.tmj"},
    DialogLayout{.name = kSaveDialog1, .kind = DialogKind::kSave, .filter = "*.bin", .default_extension = "*.bin"},
    DialogLayout{.name = kOpenDialog2, .kind = DialogKind::kOpen, .filter = "*.bin", .initial_folder = "C:\\"},
    DialogLayout{
        .name = kSaveDialog2, .kind = DialogKind::kSave, .filter = "*.asm|*.inc", .default_extension = "*.asm"},
};

template <typename Entry, std::size_t Count>
const Entry& Named(const std::array<Entry, Count>& layouts, std::string_view name) {
  for (const Entry& layout : layouts) {
    if (layout.name.text() == name) return layout;
  }
  throw std::out_of_range("Form1 has nothing named " + std::string(name));
}

void AppendFocusOrder(ControlName parent, std::vector<const ControlLayout*>& order) {
  for (const ControlLayout* child : ChildrenInTabOrder(parent)) {
    if (child->kind == kGroupBox) {
      AppendFocusOrder(child->name, order);
    } else if (child->tab_order >= 0) {
      order.push_back(child);
    }
  }
}

}  // namespace

std::span<const ControlLayout> FormControls() { return kControls; }

ClientSize AllPanelsSize() {
  ClientSize size{kClientWidth, kClientHeight};
  for (const ControlLayout& panel : kControls) {
    if (panel.parent != kFormName) continue;
    size.width = std::max(size.width, panel.bounds.left + panel.bounds.width);
    size.height = std::max(size.height, panel.bounds.top + panel.bounds.height);
  }
  return size;
}

std::span<const DialogLayout> FormDialogs() { return kDialogs; }

const ControlLayout& Control(std::string_view name) { return Named(kControls, name); }

const DialogLayout& Dialog(std::string_view name) { return Named(kDialogs, name); }

std::vector<const ControlLayout*> ChildrenInTabOrder(ControlName parent) {
  std::vector<const ControlLayout*> children;
  for (const ControlLayout& control : kControls) {
    if (control.parent == parent) children.push_back(&control);
  }
  std::stable_sort(children.begin(), children.end(),
                   [](const ControlLayout* a, const ControlLayout* b) { return a->tab_order < b->tab_order; });
  return children;
}

std::vector<const ControlLayout*> FocusOrder() {
  std::vector<const ControlLayout*> order;
  AppendFocusOrder(kFormName, order);
  return order;
}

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

std::string_view DefaultSuffix(const DialogLayout& dialog) {
  std::string_view extension = dialog.default_extension;
  if (extension.starts_with("*.")) extension.remove_prefix(2);
  return extension;
}

}  // namespace plenthor::form
