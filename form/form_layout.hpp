// The window Form1 as data: its size, font, every control with its place, text, state and tab order,
// the four file dialogs, and the walks both renderers take over them. A renderer is written from
// this header and form_view.hpp alone.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace plenthor::form {

// A control's or a dialog's name. Its constructor is explicit, so a bare string is not taken where a
// name is: the code names controls and dialogs through the constants below.
template <typename Tag>
class Name {
 public:
  explicit constexpr Name(std::string_view text) : text_(text) {}
  constexpr operator std::string_view() const { return text_; }
  constexpr std::string_view text() const { return text_; }
  friend constexpr bool operator==(Name, Name) = default;
  // Names print as their text, in logs and in tests' messages.
  template <typename Stream>
  friend Stream& operator<<(Stream& stream, Name name) {
    stream << name.text_;
    return stream;
  }

 private:
  std::string_view text_;
};
using ControlName = Name<struct ControlTag>;
using DialogName = Name<struct DialogTag>;

// The main window's name, which the five panels name as their parent.
inline constexpr ControlName kFormName{"Form1"};
// The five panels.
inline constexpr ControlName kPlenthorBox{"PlenthorBox"};
inline constexpr ControlName kBtoABox{"BtoABox"};
inline constexpr ControlName kGroupBox1{"GroupBox1"};
inline constexpr ControlName kCompressBox{"CompressBox"};
inline constexpr ControlName kGroupBox2{"GroupBox2"};
// Map groups.
inline constexpr ControlName kEncodeButton{"EncodeButton"};
inline constexpr ControlName kListBox1{"ListBox1"};
inline constexpr ControlName kPlenthorFileBox{"PlenthorFileBox"};
inline constexpr ControlName kOpenButton{"OpenButton"};
inline constexpr ControlName kFileNameEdit{"FileNameEdit"};
inline constexpr ControlName kPlenthoroptionBox{"PlenthoroptionBox"};
inline constexpr ControlName kRadioButton1{"RadioButton1"};
inline constexpr ControlName kRadioButton2{"RadioButton2"};
inline constexpr ControlName kPlenthorCompCheckBox{"PlenthorCompCheckBox"};
// Binary to listing.
inline constexpr ControlName kBAOpenButton{"BAOpenButton"};
inline constexpr ControlName kBAFileName{"BAFileName"};
inline constexpr ControlName kBAConvertBttn{"BAConvertBttn"};
inline constexpr ControlName kRadioButton3{"RadioButton3"};
inline constexpr ControlName kRadioButton4{"RadioButton4"};
inline constexpr ControlName kRadioButton5{"RadioButton5"};
inline constexpr ControlName kMapEdit{"MapEdit"};
inline constexpr ControlName kMapLabel{"MapLabel"};
// Hex to tile.
inline constexpr ControlName kH2Tfilename{"H2Tfilename"};
inline constexpr ControlName kButton1{"Button1"};
inline constexpr ControlName kH2tbutton{"h2tbutton"};
// Compress.
inline constexpr ControlName kCFilename{"CFilename"};
inline constexpr ControlName kCObutton{"CObutton"};
inline constexpr ControlName kCompButton{"CompButton"};
inline constexpr ControlName kEdit1{"Edit1"};
// Main panel.
inline constexpr ControlName kLabel1{"Label1"};
inline constexpr ControlName kTileFileEdit{"TileFileEdit"};
inline constexpr ControlName kLabel2{"Label2"};
inline constexpr ControlName kMapFileEdit{"MapFileEdit"};
inline constexpr ControlName kLabel3{"Label3"};
inline constexpr ControlName kPalFileEdit{"PalFileEdit"};
inline constexpr ControlName kLabel4{"Label4"};
inline constexpr ControlName kFileLabelEdit{"FileLabelEdit"};
inline constexpr ControlName kButton2{"Button2"};
inline constexpr ControlName kButton3{"Button3"};
inline constexpr ControlName kLabel5{"Label5"};
inline constexpr ControlName kMaxRamEdit{"MaxRamEdit"};
inline constexpr ControlName kListBox2{"ListBox2"};

inline constexpr DialogName kOpenDialog1{"OpenDialog1"};
inline constexpr DialogName kSaveDialog1{"SaveDialog1"};
inline constexpr DialogName kOpenDialog2{"OpenDialog2"};
inline constexpr DialogName kSaveDialog2{"SaveDialog2"};

enum class ControlKind { kGroupBox, kLabel, kEdit, kButton, kListBox, kRadioButton, kCheckBox };

struct Bounds {
  int left;
  int top;
  int width;
  int height;
};

// How a control starts; rows of the layout name only what differs from this.
struct ControlState {
  bool enabled = true;
  bool read_only = false;
  bool checked = false;  // radio buttons and check boxes
};

struct ControlLayout {
  ControlKind kind;
  ControlName name;
  ControlName parent;     // kFormName for the five panels, else the group box that holds it
  std::string_view text;  // caption, or an edit field's default text
  Bounds bounds;          // pixels, relative to the parent's top-left corner
  int tab_order;          // among the parent's children; -1 for labels, which take no focus
  ControlState state = {};
};

enum class DialogKind { kOpen, kSave };

struct DialogLayout {
  DialogName name;
  DialogKind kind;
  // "description|patterns" pairs, handed to the system dialog as they stand.
  std::string_view filter;
  std::string_view default_extension = {};
  std::string_view initial_folder = {};
};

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
inline constexpr ControlName kInitialFocus = kTileFileEdit;
// The main panel is the last in tab order but lies over the panel that starts on its last column,
// so a renderer that stacks siblings in tab order raises it to the top.
inline constexpr ControlName kTopPanel = kGroupBox2;

// Every control in creation order: the five panels first, then each panel's controls. A group box
// comes before its own children.
std::span<const ControlLayout> FormControls();

// The client size that shows all five panels, as far as they reach right and down: a window enlarged
// to it (in a test, in the screenshots) shows every control.
struct ClientSize {
  int width;
  int height;
  bool operator==(const ClientSize&) const = default;
};
ClientSize AllPanelsSize();

// The four file dialogs: OpenDialog1, SaveDialog1, OpenDialog2, SaveDialog2.
std::span<const DialogLayout> FormDialogs();

// The control or dialog of that name; an unknown name is a programming error and throws std::out_of_range.
const ControlLayout& Control(std::string_view name);
const DialogLayout& Dialog(std::string_view name);

// The children of `parent` in tab order, labels (which take no focus) first.
std::vector<const ControlLayout*> ChildrenInTabOrder(ControlName parent);

// Every control that takes the focus, in the order Tab visits them: a group box's own controls come
// in its place, the group box itself not.
std::vector<const ControlLayout*> FocusOrder();

// The filter's pairs, split: {"Tile Studio Files (*.map;*.til;*.pal)", "*.map;*.til;*.pal"}. A pair
// without a pattern ("*.bin") stands for itself in both halves.
struct FilterEntry {
  std::string_view description;
  std::string_view patterns;
};
std::vector<FilterEntry> FilterEntries(std::string_view filter);

// The default extension without its "*." ("*.bin" -> "bin"), as a dialog appends it to a name typed
// without one; empty when the dialog has none.
std::string_view DefaultSuffix(const DialogLayout& dialog);

}  // namespace plenthor::form
