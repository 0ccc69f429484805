// The window's description as both renderers draw it: the order the keyboard visits the controls, the
// states the controls start in, and the file dialogs' texts.
#include "form/form_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace plenthor::form {
namespace {

using Names = std::vector<std::string>;

// The children of `parent` that take the focus, in their tab order.
Names TabOrder(ControlName parent) {
  Names names;
  for (const ControlLayout* control : ChildrenInTabOrder(parent)) {
    if (control->tab_order >= 0) names.emplace_back(control->name);
  }
  return names;
}

TEST(FormLayout, TabOrderOfEveryPanel) {
  const std::map<std::string, Names> expected = {
      {"Form1", {"PlenthorBox", "BtoABox", "GroupBox1", "CompressBox", "GroupBox2"}},
      {"GroupBox2",
       {"TileFileEdit", "MapFileEdit", "PalFileEdit", "Button2", "ListBox2", "Button3", "FileLabelEdit", "MaxRamEdit"}},
      {"PlenthorBox", {"EncodeButton", "ListBox1", "PlenthorFileBox", "PlenthoroptionBox"}},
      {"PlenthorFileBox", {"OpenButton", "FileNameEdit"}},
      {"PlenthoroptionBox", {"RadioButton2", "RadioButton1", "PlenthorCompCheckBox"}},
      {"BtoABox",
       {"BAOpenButton", "BAFileName", "BAConvertBttn", "RadioButton3", "RadioButton4", "MapEdit", "RadioButton5"}},
      {"GroupBox1", {"H2Tfilename", "Button1", "h2tbutton"}},
      {"CompressBox", {"CFilename", "CObutton", "CompButton", "Edit1"}},
  };
  for (const auto& [parent, names] : expected) EXPECT_EQ(TabOrder(ControlName{parent}), names) << parent;

  // Each parent numbers its children 0, 1, 2, ... once each, so no two share a place; only labels,
  // which take no focus, stand outside the order.
  std::map<std::string, std::vector<int>> orders;
  for (const ControlLayout& control : FormControls()) {
    if (control.kind == ControlKind::kLabel) {
      EXPECT_EQ(control.tab_order, -1) << control.name;
    } else {
      orders[std::string(control.parent)].push_back(control.tab_order);
    }
  }
  EXPECT_EQ(orders.size(), expected.size());
  for (auto& [parent, numbers] : orders) {
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i)) << parent;
  }
}

TEST(FormLayout, FocusVisitsEachPanelsControlsInThePanelsPlace) {
  Names order;
  for (const ControlLayout* control : FocusOrder()) order.emplace_back(control->name);
  const Names expected = {
      "EncodeButton", "ListBox1", "OpenButton", "FileNameEdit", "RadioButton2", "RadioButton1", "PlenthorCompCheckBox",
      "BAOpenButton", "BAFileName", "BAConvertBttn", "RadioButton3", "RadioButton4", "MapEdit", "RadioButton5",
      "H2Tfilename", "Button1", "h2tbutton", "CFilename", "CObutton", "CompButton", "Edit1",
      "TileFileEdit", "MapFileEdit", "PalFileEdit", "Button2", "ListBox2", "Button3", "FileLabelEdit", "MaxRamEdit"};
  EXPECT_EQ(order, expected);
  // The keyboard starts where the user sees it, on the panel the renderers raise over the others.
  EXPECT_EQ(Control(kInitialFocus).parent, kTopPanel);
}

TEST(FormLayout, StatesAtFirstStart) {
  Names read_only;
  Names disabled;
  Names checked;
  for (const ControlLayout& control : FormControls()) {
    if (control.state.read_only) read_only.emplace_back(control.name);
    if (!control.state.enabled) disabled.emplace_back(control.name);
    if (control.state.checked) checked.emplace_back(control.name);
  }
  // Only the binary map group tool's file field is filled by its picker alone.
  EXPECT_EQ(read_only, Names{"FileNameEdit"});
  EXPECT_EQ(disabled, (Names{"RadioButton2", "RadioButton1", "PlenthorCompCheckBox"}));
  EXPECT_EQ(checked, (Names{"RadioButton1", "RadioButton3"}));
}

TEST(FormLayout, AllPanelsSizeEndsWhereThePanelsEnd) {
  // Hex To Tile reaches farthest right and Compress farthest down: the enlarged window the screenshots
  // show.
  const ClientSize size = AllPanelsSize();
  EXPECT_EQ(size, (ClientSize{569, 649}));
  for (const ControlLayout* panel : ChildrenInTabOrder(kFormName)) {
    EXPECT_LE(panel->bounds.left + panel->bounds.width, size.width) << panel->name;
    EXPECT_LE(panel->bounds.top + panel->bounds.height, size.height) << panel->name;
  }
  EXPECT_EQ(Control(kGroupBox1).bounds.left + Control(kGroupBox1).bounds.width, size.width);
  EXPECT_EQ(Control(kCompressBox).bounds.top + Control(kCompressBox).bounds.height, size.height);
}

TEST(FormLayout, DialogsHandTheirTextsToTheSystemAsTheyStand) {
  struct Case {
    std::string_view name;
    DialogKind kind;
    std::string_view filter;
    std::string_view default_extension;
    std::string_view initial_folder;
    std::vector<std::pair<std::string, std::string>> entries;  // description and patterns
  };
  const std::vector<Case> cases = {
      // The export set's entry first, as the dialog preselects it; the sources import reads second.
      {"OpenDialog1",
       DialogKind::kOpen,
       "Tile Studio Files (*.map;*.til;*.pal)|*.map;*.til;*.pal|"
       "Pictures and Tiled maps (*.png;*.tmx;*.tmj)|*.png;*.tmx;*.tmj",
       "",
       "",
       {{"Tile Studio Files (*.map;*.til;*.pal)", "*.map;*.til;*.pal"},
        {"Pictures and Tiled maps (*.png;*.tmx;*.tmj)", "*.png;*.tmx;*.tmj"}}},
      // A filter without a pattern is one entry that stands for itself.
      {"SaveDialog1", DialogKind::kSave, "*.bin", "*.bin", "", {{"*.bin", "*.bin"}}},
      {"OpenDialog2", DialogKind::kOpen, "*.bin", "", "C:\\", {{"*.bin", "*.bin"}}},
      // One entry whose description reads "*.asm" and whose pattern is "*.inc".
      {"SaveDialog2", DialogKind::kSave, "*.asm|*.inc", "*.asm", "", {{"*.asm", "*.inc"}}},
  };
  ASSERT_EQ(FormDialogs().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const DialogLayout& dialog = FormDialogs()[i];
    EXPECT_EQ(dialog.name, c.name);
    EXPECT_EQ(dialog.kind, c.kind) << c.name;
    EXPECT_EQ(dialog.filter, c.filter) << c.name;
    EXPECT_EQ(dialog.default_extension, c.default_extension) << c.name;
    EXPECT_EQ(dialog.initial_folder, c.initial_folder) << c.name;
    std::vector<std::pair<std::string, std::string>> entries;
    for (const FilterEntry& entry : FilterEntries(dialog.filter)) {
      entries.emplace_back(std::string(entry.description), std::string(entry.patterns));
    }
    EXPECT_EQ(entries, c.entries) << c.name;
  }
}

TEST(FormLayout, DefaultSuffixDropsOnlyALeadingPatternMark) {
  struct Case {
    std::string_view extension;
    std::string_view suffix;
  };
  for (const Case& c : {Case{"*.bin", "bin"}, Case{"*.asm", "asm"}, Case{"", ""}, Case{"bin", "bin"},
                        Case{"*.*.x", "*.x"}, Case{"*bin", "*bin"}}) {
    const DialogLayout dialog{
        .name = kSaveDialog1, .kind = DialogKind::kSave, .filter = "", .default_extension = c.extension};
    EXPECT_EQ(DefaultSuffix(dialog), c.suffix) << c.extension;
  }
}

TEST(FormLayout, FilterEntriesSplitPairsAndLetALoneDescriptionStandForItself) {
  struct Case {
    std::string_view filter;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  for (const Case& c : {Case{"", {}}, Case{"Maps|*.map|Tiles|*.til", {{"Maps", "*.map"}, {"Tiles", "*.til"}}},
                        Case{"Maps|*.map|*.bin", {{"Maps", "*.map"}, {"*.bin", "*.bin"}}},
                        Case{"*.bin|", {{"*.bin", "*.bin"}}}}) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const FilterEntry& entry : FilterEntries(c.filter)) {
      entries.emplace_back(std::string(entry.description), std::string(entry.patterns));
    }
    EXPECT_EQ(entries, c.entries) << c.filter;
  }
}

}  // namespace
}  // namespace plenthor::form
