// Form1's controls as Win32 child windows, and the window messages turned into TForm1's events.
#include "gui/win32/win32_form.hpp"

#include <stdexcept>

#include "gui/win32/file_dialog.hpp"
#include "runtime/windows/wide_text.hpp"

namespace plenthor::gui::win32 {
namespace {

using form::ControlKind;

constexpr wchar_t kFormClass[] = L"PlenthorForm1";
constexpr wchar_t kPanelClass[] = L"PlenthorPanel";
// Control identifiers start above the dialog manager's IDOK and IDCANCEL, which Enter and Escape send.
constexpr int kFirstControlId = 100;

void RegisterClasses(HINSTANCE instance, WNDPROC form_procedure, WNDPROC panel_procedure) {
  WNDCLASSEXW form_class{};
  form_class.cbSize = sizeof(form_class);
  form_class.lpfnWndProc = form_procedure;
  form_class.hInstance = instance;
  form_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  form_class.lpszClassName = kFormClass;
  WNDCLASSEXW panel_class = form_class;
  panel_class.lpfnWndProc = panel_procedure;
  panel_class.lpszClassName = kPanelClass;
  // A second window in the same process finds the classes already there.
  for (const WNDCLASSEXW* window_class : {&form_class, &panel_class}) {
    WNDCLASSEXW existing{};
    if (!GetClassInfoExW(instance, window_class->lpszClassName, &existing) && !RegisterClassExW(window_class)) {
      throw std::runtime_error("the window classes cannot be registered");
    }
  }
}

// Class and styles of each kind; a group box is a panel window, its frame drawn by a child.
struct Look {
  const wchar_t* window_class;
  DWORD style;
  DWORD extended_style;
};

Look LookOf(const form::ControlLayout& layout) {
  switch (layout.kind) {
    case ControlKind::kGroupBox:
      return {kPanelClass, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT};
    case ControlKind::kLabel:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::kEdit:
      return {L"EDIT", static_cast<DWORD>(WS_TABSTOP | ES_AUTOHSCROLL | (layout.state.read_only ? ES_READONLY : 0)),
              WS_EX_CLIENTEDGE};
    case ControlKind::kButton:
      return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0};
    case ControlKind::kListBox:
      // No integral height: the list keeps its designed height instead of a whole number of lines.
      return {L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, WS_EX_CLIENTEDGE};
    case ControlKind::kRadioButton:
      // Tab reaches a radio group at its selected button.
      return {L"BUTTON", static_cast<DWORD>(BS_AUTORADIOBUTTON | (layout.state.checked ? WS_TABSTOP : 0)), 0};
    case ControlKind::kCheckBox:
      return {L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0};
  }
  throw std::logic_error("unknown control kind");
}

Win32Form* FormOf(HWND window) { return reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

}  // namespace

Win32Form::Win32Form(FormSeams seams, OnClose on_close) : SeamedFormView(std::move(seams)), on_close_(on_close) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClasses(instance, &FormProcedure, &PanelProcedure);
  // 8 points at 96 pixels per inch: a character height of 11 pixels, whatever the system's setting.
  font_ = CreateFontW(-form::kFontPixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                      runtime::Widen(form::kFontName).c_str());

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  RECT outer{0, 0, form::kClientWidth, form::kClientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, runtime::Widen(form::kFormCaption).c_str(), style,
                            form::kFormLeft, form::kFormTop, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                            nullptr, instance, this);
  if (!window_) throw std::runtime_error("the window cannot be created");
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  children_.reserve(form::FormControls().size());
  CreateChildren(form::kFormName, window_);
  SetWindowPos(Control(form::kTopPanel), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  focus_ = Control(form::kInitialFocus);
  // The settings record may fill the fields before anyone sees them.
  form_.Created();
}

Win32Form::~Win32Form() {
  if (window_) DestroyWindow(window_);
  DeleteObject(font_);
}

void Win32Form::CreateChildren(form::ControlName parent, HWND parent_window) {
  // Siblings are created in tab order, which the dialog manager follows; labels take no focus and
  // go first.
  const std::vector<const form::ControlLayout*> layouts = form::ChildrenInTabOrder(parent);

  const HINSTANCE instance = GetModuleHandleW(nullptr);
  bool group_started = false;
  bool radio_group_started = false;
  for (const form::ControlLayout* layout : layouts) {
    const Look look = LookOf(*layout);
    DWORD style = WS_CHILD | WS_VISIBLE | look.style | (layout->state.enabled ? 0 : WS_DISABLED);
    // One group for the panel's other controls, one for its radio buttons, so a selected radio
    // button clears only its own siblings.
    const bool is_radio = layout->kind == ControlKind::kRadioButton;
    if (!group_started || (is_radio && !radio_group_started)) style |= WS_GROUP;
    group_started = true;
    radio_group_started = radio_group_started || is_radio;

    const bool is_group_box = layout->kind == ControlKind::kGroupBox;
    const std::wstring text = runtime::Widen(layout->text);
    const HWND child =
        CreateWindowExW(look.extended_style, look.window_class, text.c_str(), style,
                        layout->bounds.left, layout->bounds.top, layout->bounds.width, layout->bounds.height, parent_window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + children_.size())), instance,
                        nullptr);
    if (!child) throw std::runtime_error("the control " + std::string(layout->name) + " cannot be created");
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (layout->state.checked) SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
    children_.push_back({layout, child, nullptr});
    if (!is_group_box) continue;

    const std::size_t index = children_.size() - 1;
    CreateChildren(layout->name, child);
    // The frame comes last, below the controls it surrounds, so it never paints over them and the
    // mouse reaches them through it.
    const HWND frame = CreateWindowExW(0, L"BUTTON", text.c_str(), WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0,
                                       layout->bounds.width, layout->bounds.height, child, nullptr, instance, nullptr);
    if (!frame) throw std::runtime_error("the frame of " + std::string(layout->name) + " cannot be created");
    SendMessageW(frame, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    children_[index].frame = frame;
  }
}

const Win32Form::Child& Win32Form::Find(std::string_view name) const {
  for (const Child& child : children_) {
    if (child.layout->name == name) return child;
  }
  throw std::out_of_range("Form1 has no control named " + std::string(name));
}

HWND Win32Form::Control(std::string_view name) const { return Find(name).window; }

void Win32Form::Show(int show_command) {
  ShowWindow(window_, show_command);
  UpdateWindow(window_);
  SetForegroundWindow(window_);
  SetFocus(Control(form::kInitialFocus));
}

void Win32Form::Dispatch(MSG& message) {
  // The dialog manager presses only a default push button on Enter; here Enter presses whichever
  // button has the focus.
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && window_) {
    const HWND focus = GetFocus();
    for (const Child& child : children_) {
      if (child.window == focus && child.layout->kind == ControlKind::kButton) {
        SendMessageW(focus, BM_CLICK, 0, 0);
        return;
      }
    }
  }
  if (window_ && IsDialogMessageW(window_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

std::string Win32Form::Text(std::string_view control) const {
  const HWND window = Control(control);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return runtime::Narrow(text);
}

void Win32Form::SetText(std::string_view control, const std::string& text) {
  // A group box's panel carries its caption too, for whoever asks the panel.
  const Child& child = Find(control);
  SetWindowTextW(child.window, runtime::Widen(text).c_str());
  if (child.frame) SetWindowTextW(child.frame, runtime::Widen(text).c_str());
}

bool Win32Form::Checked(std::string_view control) const {
  return SendMessageW(Control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Form::AddLine(std::string_view list_box, const std::string& line) {
  SendMessageW(Control(list_box), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(runtime::Widen(line).c_str()));
}

void Win32Form::ShowSystemError(const std::string& text) {
  MessageBoxW(window_, runtime::Widen(text).c_str(), runtime::Widen(form::kFormCaption).c_str(), MB_OK | MB_ICONERROR);
}

bool Win32Form::AskSystem(const std::string& question) {
  // No is the default: Enter pressed by habit keeps the earlier files.
  return MessageBoxW(window_, runtime::Widen(question).c_str(), runtime::Widen(form::kFormCaption).c_str(),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::optional<std::string> Win32Form::RunSystemDialog(const form::DialogLayout& dialog,
                                                      const std::string& initial_folder) {
  return RunFileDialog(window_, dialog, initial_folder);
}

LRESULT CALLBACK Win32Form::FormProcedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l_param);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  Win32Form* form = FormOf(window);
  if (form && form->window_ == window) return form->Handle(message, w_param, l_param);
  return DefWindowProcW(window, message, w_param, l_param);
}

LRESULT CALLBACK Win32Form::PanelProcedure(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
  // A panel passes its controls' notifications up, through any panel around it, to the window.
  if (message == WM_COMMAND) return SendMessageW(GetParent(window), message, w_param, l_param);
  return DefWindowProcW(window, message, w_param, l_param);
}

LRESULT Win32Form::Handle(UINT message, WPARAM w_param, LPARAM l_param) {
  const HWND window = window_;
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(w_param) == BN_CLICKED && l_param != 0) {
        for (const Child& child : children_) {
          if (child.window == reinterpret_cast<HWND>(l_param) && child.layout->kind == ControlKind::kButton) {
            form_.Click(child.layout->name);
            return 0;
          }
        }
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(w_param) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) focus_ = focus;
      }
      break;
    case WM_SETFOCUS:
      // The window itself takes no keys: the focus goes back to the control that last had it.
      if (focus_ && IsWindow(focus_)) SetFocus(focus_);
      return 0;
    case WM_CLOSE:
      form_.Closing();
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      if (on_close_ == OnClose::kQuitMessageLoop) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, w_param, l_param);
}

int RunMessageLoop(Win32Form& form) {
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) form.Dispatch(message);
  return static_cast<int>(message.wParam);
}

}  // namespace plenthor::gui::win32
