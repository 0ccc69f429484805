// The window as the screen shows it: size, every control's place, class, state and font, the
// captions against their controls' widths, group box frames, and the keyboard.
#include <algorithm>
#include <array>

#include "gui/win32/file_dialog.hpp"
#include "tests/win32_gui/window_harness.hpp"

namespace plenthor::gui::win32 {
namespace {

using form::ControlKind;
using form::ControlLayout;

std::wstring ClassOf(HWND window) {
  std::array<wchar_t, 64> name{};
  return std::wstring(name.data(), static_cast<std::size_t>(GetClassNameW(window, name.data(), name.size())));
}

// A window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The window that shows a control's caption: for a group box, the frame at the bottom of its panel.
HWND CaptionWindow(const Win32Form& form, const ControlLayout& layout) {
  const HWND control = form.Control(layout.name);
  return layout.kind == ControlKind::kGroupBox ? GetWindow(GetWindow(control, GW_CHILD), GW_HWNDLAST) : control;
}

// The text's extent in the control's own font, and the face that font really got.
struct Measured {
  SIZE extent;
  std::wstring face;
  TEXTMETRICW metrics;
};
Measured Measure(HWND control, std::string_view text) {
  const HDC dc = GetDC(control);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  Measured measured{};
  const std::wstring wide = runtime::Widen(text);
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &measured.extent);
  std::array<wchar_t, LF_FACESIZE> face{};
  measured.face.assign(face.data(), static_cast<std::size_t>(GetTextFaceW(dc, face.size(), face.data())) - 1);
  GetTextMetricsW(dc, &measured.metrics);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return measured;
}

TEST_F(WindowTest, FrameClientAreaAndPosition) {
  const Win32Form& form = Start();
  RECT client{};
  GetClientRect(form.window(), &client);
  EXPECT_EQ(client.right - client.left, 281);
  EXPECT_EQ(client.bottom - client.top, 329);
  RECT outer{};
  GetWindowRect(form.window(), &outer);
  EXPECT_EQ(outer.left, 187);
  EXPECT_EQ(outer.top, 122);
  std::array<wchar_t, 32> caption{};
  GetWindowTextW(form.window(), caption.data(), caption.size());
  EXPECT_EQ(std::wstring(caption.data()), L"Plenthor");
  EXPECT_EQ(GetClassLongPtrW(form.window(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
  EXPECT_TRUE(GetWindowLongPtrW(form.window(), GWL_STYLE) & WS_THICKFRAME) << "the default sizable frame";
}

TEST_F(WindowTest, EveryControlWhereTheTableSaysIt) {
  const Win32Form& form = Start();
  // Enlarged, so the mouse can reach the panels beside and below the designed client area.
  RECT outer{0, 0, form::AllPanelsSize().width, form::AllPanelsSize().height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(form.window(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(form.window(), GWL_EXSTYLE)));
  SetWindowPos(form.window(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  for (const ControlLayout& layout : form::FormControls()) {
    SCOPED_TRACE(layout.name);
    const HWND control = form.Control(layout.name);
    const HWND parent = layout.parent == form::kFormName ? form.window() : form.Control(layout.parent);
    ASSERT_EQ(GetParent(control), parent);
    const RECT rect = RectInParent(control);
    EXPECT_EQ(rect.left, layout.bounds.left);
    EXPECT_EQ(rect.top, layout.bounds.top);
    EXPECT_EQ(rect.right - rect.left, layout.bounds.width);
    EXPECT_EQ(rect.bottom - rect.top, layout.bounds.height);
    // The mouse at the control's centre reaches the control, not a frame or a neighbour over it.
    const POINT centre{layout.bounds.left + layout.bounds.width / 2, layout.bounds.top + layout.bounds.height / 2};
    EXPECT_EQ(ChildWindowFromPointEx(parent, centre, CWP_ALL), control);

    EXPECT_EQ(IsWindowVisible(control) != FALSE, true);
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, layout.state.enabled);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    switch (layout.kind) {
      case ControlKind::kGroupBox:
        EXPECT_EQ(Field(layout.name), layout.text);
        break;
      case ControlKind::kLabel:
        EXPECT_EQ(ClassOf(control), L"Static");
        EXPECT_EQ(Field(layout.name), layout.text);
        break;
      case ControlKind::kEdit:
        EXPECT_EQ(ClassOf(control), L"Edit");
        EXPECT_EQ(Field(layout.name), layout.text);
        EXPECT_EQ((style & ES_READONLY) != 0, layout.state.read_only);
        break;
      case ControlKind::kListBox:
        EXPECT_EQ(ClassOf(control), L"ListBox");
        EXPECT_EQ(style & LBS_SORT, 0) << "lines stay in the order they came";
        EXPECT_EQ(SendMessageW(control, LB_GETCOUNT, 0, 0), 0);
        break;
      case ControlKind::kButton:
      case ControlKind::kRadioButton:
      case ControlKind::kCheckBox: {
        EXPECT_EQ(ClassOf(control), L"Button");
        EXPECT_EQ(Field(layout.name), layout.text);
        const LONG_PTR type = style & BS_TYPEMASK;
        EXPECT_EQ(type, layout.kind == ControlKind::kButton        ? BS_PUSHBUTTON
                        : layout.kind == ControlKind::kRadioButton ? BS_AUTORADIOBUTTON
                                                                 : BS_AUTOCHECKBOX);
        if (layout.kind != ControlKind::kButton) {
          EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED, layout.state.checked);
        }
        break;
      }
    }
  }
  // The main panel's last column is also the first of PlenthorBox; the main panel lies over it.
  EXPECT_EQ(ChildWindowFromPointEx(form.window(), POINT{280, 250}, CWP_ALL), form.Control("GroupBox2"));
}

TEST_F(WindowTest, EveryCaptionFitsItsControlInTheControlsFont) {
  const Win32Form& form = Start();
  for (const ControlLayout& layout : form::FormControls()) {
    if (layout.text.empty() || layout.kind == ControlKind::kEdit) continue;
    SCOPED_TRACE(layout.name);
    const HWND control = CaptionWindow(form, layout);
    const Measured measured = Measure(control, layout.text);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), form.font());
    EXPECT_EQ(measured.face, L"MS Sans Serif") << "the font the layout was made for, not a substitute";
    EXPECT_EQ(measured.metrics.tmHeight - measured.metrics.tmInternalLeading, form::kFontPixels);
    // Room the control takes for itself besides the caption: a push button's 3D edge, a check
    // mark's box and the gap after it, a group box's caption indent on both sides.
    int room = 0;
    switch (layout.kind) {
      case ControlKind::kButton:
        room = 2 * (GetSystemMetrics(SM_CXEDGE) + 1);
        break;
      case ControlKind::kRadioButton:
      case ControlKind::kCheckBox:
        room = GetSystemMetrics(SM_CXMENUCHECK) + 4;
        break;
      case ControlKind::kGroupBox:
        room = 2 * 8;
        break;
      default:
        break;
    }
    EXPECT_LE(measured.extent.cx + room, layout.bounds.width) << "caption of " << measured.extent.cx << " pixels";
    EXPECT_LE(measured.extent.cy, layout.bounds.height);
  }
}

TEST_F(WindowTest, NoGroupBoxFrameCrossesItsChildren) {
  const Win32Form& form = Start();
  for (const ControlLayout& box : form::FormControls()) {
    if (box.kind != ControlKind::kGroupBox) continue;
    SCOPED_TRACE(box.name);
    const HWND frame = CaptionWindow(form, box);
    // The frame's caption row: its top line runs through the caption's middle.
    const int caption_bottom = Measure(frame, box.text).metrics.tmHeight;
    int children = 0;
    for (const ControlLayout& layout : form::FormControls()) {
      if (layout.parent != box.name) continue;
      ++children;
      SCOPED_TRACE(layout.name);
      const RECT rect = RectInParent(form.Control(layout.name));
      EXPECT_GT(rect.left, 0);
      EXPECT_GE(rect.top, caption_bottom);
      EXPECT_LT(rect.right, box.bounds.width - 1);
      EXPECT_LT(rect.bottom, box.bounds.height - 1);
    }
    EXPECT_GT(children, 0);
    // The frame fills the panel and lies below every control in it.
    EXPECT_EQ(ClassOf(frame), L"Button");
    EXPECT_EQ(GetWindowLongPtrW(frame, GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX);
    const RECT rect = RectInParent(frame);
    EXPECT_EQ(rect.right - rect.left, box.bounds.width);
    EXPECT_EQ(rect.bottom - rect.top, box.bounds.height);
  }
}

TEST_F(WindowTest, KeyboardStartsOnTheTileFieldAndFollowsTheTabOrder) {
  const Win32Form& form = Start();
  EXPECT_EQ(GetFocus(), form.Control("TileFileEdit"));
  const std::array order = {"MapFileEdit", "PalFileEdit", "Button2", "ListBox2", "Button3",
                            "FileLabelEdit", "MaxRamEdit",
                            // then on to the first panel, the main panel being last in tab order
                            "EncodeButton"};
  for (const char* next : order) {
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    Pump();
    EXPECT_EQ(GetFocus(), form.Control(next)) << next;
  }
}

TEST_F(WindowTest, EnterPressesTheFocusedButtonOnly) {
  const Win32Form& form = Start();
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_TRUE(shown().empty()) << "Enter in a field presses no button";

  SetFocus(form.Control("Button2"));
  Answer("OpenDialog1", std::nullopt);
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].dialog, "OpenDialog1");
}

TEST(FileDialogs, FiltersAndDefaultExtensionsAsTheDialogTakesThem) {
  using namespace std::string_literals;
  struct Case {
    std::string_view dialog;
    std::wstring filter;
    std::wstring extension;
  };
  for (const Case& c : {
           // Each entry: the description shown once in the list, the patterns applied.
           Case{"OpenDialog1",
                L"Tile Studio Files (*.map;*.til;*.pal)\0*.map;*.til;*.pal\0"
                L"Pictures and Tiled maps (*.png;*.tmx;*.tmj)\0*.png;*.tmx;*.tmj\0\0"s,
                L""},
           Case{"SaveDialog1", L"*.bin\0*.bin\0\0"s, L"bin"},
           Case{"OpenDialog2", L"*.bin\0*.bin\0\0"s, L""},
           Case{"SaveDialog2", L"*.asm\0*.inc\0\0"s, L"asm"},
       }) {
    SCOPED_TRACE(c.dialog);
    EXPECT_EQ(DialogFilter(form::Dialog(c.dialog)), c.filter);
    EXPECT_EQ(DefaultExtension(form::Dialog(c.dialog)), c.extension);
  }
}

}  // namespace
}  // namespace plenthor::gui::win32
