// The window Form1 as data: its size, font, every control with its place, text, state and tab order,
// and the four file dialogs. The renderers (Qt, Win32) build their widgets from this alone.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace plenthor::app {

enum class ControlKind { kGroupBox, kLabel, kEdit, kButton, kListBox, kRadioButton, kCheckBox };

struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

struct ControlLayout {
  ControlKind kind;
  std::string_view name;
  std::string_view parent;  // kFormName for the five panels, else the group box that holds it
  std::string_view text;    // caption, or an edit field's default text
  Bounds bounds;            // pixels, relative to the parent's top-left corner
  int tab_order;            // among the parent's children; -1 for labels, which take no focus
  bool enabled = true;
  bool read_only = false;
  bool checked = false;     // radio buttons and check boxes
};

enum class DialogKind { kOpen, kSave };

struct DialogLayout {
  std::string_view name;
  DialogKind kind;
  // "description|patterns" pairs, handed to the system dialog as they stand.
  std::string_view filter;
  std::string_view default_extension = {};
  std::string_view initial_folder = {};
};

// The main window's name, which the five panels name as their parent.
inline constexpr std::string_view kFormName = "Form1";
inline constexpr std::string_view kFormCaption = "Plenthor";
inline constexpr int kFormLeft = 187;  // outer top-left corner on the screen
inline constexpr int kFormTop = 122;
inline constexpr int kClientWidth = 281;
inline constexpr int kClientHeight = 329;
inline constexpr std::string_view kFontName = "MS Sans Serif";
inline constexpr int kFontPixels = 11;  // 8 points at 96 pixels per inch, never scaled
inline constexpr int kFontPoints = 8;
// The control that has the keyboard focus when the window first shows: the tab order starts in a
// panel outside the designed size, where typing would go unseen.
inline constexpr std::string_view kInitialFocus = "TileFileEdit";

// Every control in creation order: the five panels first, then each panel's controls. A group box
// comes before its own children.
std::span<const ControlLayout> FormControls();

// The four file dialogs: OpenDialog1, SaveDialog1, OpenDialog2, SaveDialog2.
std::span<const DialogLayout> FormDialogs();

// The control or dialog of that name; an unknown name is a programming error and throws std::out_of_range.
const ControlLayout& Control(std::string_view name);
const DialogLayout& Dialog(std::string_view name);

// The filter's pairs, split: {"Tile Studio Files (*.map;*.til;*.pal)", "*.map;*.til;*.pal"}. A pair
// without a pattern ("*.bin") stands for itself in both halves.
struct FilterEntry {
  std::string_view description;
  std::string_view patterns;
};
std::vector<FilterEntry> FilterEntries(std::string_view filter);

}  // namespace plenthor::app
