// Builds Form1's widgets from the layout table and forwards clicks, start and close to the behaviour.
#include "gui/qt/form_window.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <stdexcept>
#include <vector>

#include "gui/qt/message_boxes.hpp"
#include "gui/qt/file_dialog.hpp"
#include "gui/qt/form_style.hpp"
#include "gui/qt/view_text.hpp"

namespace plenthor::gui {
namespace {

using form::ControlKind;
using form::ControlLayout;

// Enter and Return press the focused button, as on Windows; Qt leaves those keys to a dialog's
// default button.
class PushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Key_Return is the main key and Key_Enter the one on the keypad. Other keys go on to Qt, so
    // Space still presses the button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};

// The new widget belongs to its Qt parent, so callers must not delete it. Only the text and the
// read-only or checked state are set here; CreateControls applies name, bounds and enabled state.
QWidget* MakeControl(const ControlLayout& layout, QWidget* parent) {
  const QString text = FromView(layout.text);
  switch (layout.kind) {
    case ControlKind::kGroupBox:
      return new QGroupBox(text, parent);
    case ControlKind::kLabel:
      return new QLabel(text, parent);
    case ControlKind::kEdit: {
      auto* edit = new QLineEdit(text, parent);
      edit->setReadOnly(layout.state.read_only);
      return edit;
    }
    case ControlKind::kButton:
      return new PushButton(text, parent);
    case ControlKind::kListBox:
      return new QListWidget(parent);
    case ControlKind::kRadioButton: {
      auto* button = new QRadioButton(text, parent);
      button->setChecked(layout.state.checked);
      return button;
    }
    case ControlKind::kCheckBox: {
      auto* box = new QCheckBox(text, parent);
      box->setChecked(layout.state.checked);
      return box;
    }
  }
  // Reached only by a kind without a case above, as every case returns.
  throw std::logic_error("unknown control kind");
}

}  // namespace

// The order matters: form_ is built before any control exists, the style must be ready when
// CreateControls hands it to the group boxes, and Created comes last, when every control can be
// looked up by name.
FormWindow::FormWindow(FormSeams seams, QWidget* parent)
    : QWidget(parent), SeamedFormView(std::move(seams)), form_(*this) {
  setObjectName(FromView(form::kFormName));
  setWindowTitle(FromView(form::kFormCaption));
  UseScreensFont();
  style_ = std::make_unique<FormStyle>();
  QPalette colours = palette();
  // FormStyle clears the space behind a caption with the Window colour, so changing the palette
  // rather than just the background keeps captions and form alike.
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);
  move(form::kFormLeft, form::kFormTop);
  resize(form::kClientWidth, form::kClientHeight);

  CreateControls();
  // Qt visits the widgets in the order they were made; the layout's order is set over it.
  const std::vector<const ControlLayout*> order = form::FocusOrder();
  // Links neighbours pairwise: A, B, C gives A to B, then B to C. Starting at 1 leaves an empty or
  // single-entry order alone.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(Widget(order[i - 1]->name), Widget(order[i]->name));
  Widget(form::kInitialFocus)->setFocus();
  form_.Created();
}

// Members are destroyed before the QWidget base deletes its children, so leaving the children to
// Qt would be too late.
FormWindow::~FormWindow() {
  // The group boxes draw with style_, so the panels go before it does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void FormWindow::CreateControls() {
  for (const ControlLayout& layout : form::FormControls()) {
    // A parent must stand before its children in the layout table, or Widget throws because the
    // name is not registered yet.
    QWidget* parent = layout.parent == form::kFormName ? this : Widget(layout.parent);
    QWidget* widget = MakeControl(layout, parent);
    widget->setObjectName(FromView(layout.name));
    widget->setGeometry(layout.bounds.left, layout.bounds.top, layout.bounds.width, layout.bounds.height);
    widget->setEnabled(layout.state.enabled);
    // setStyle takes no ownership and does not reach the box's children, so style_ stays with the
    // window and the controls inside keep their usual style.
    if (layout.kind == ControlKind::kGroupBox) widget->setStyle(style_.get());
    widgets_.emplace(layout.name, widget);
  }
  for (const std::string_view button : form::TForm1::WiredButtons()) {
    // The lambda copies the string_view, not its characters, so the button names must outlive the
    // connection.
    connect(Find<QPushButton>(button), &QPushButton::clicked, this, [this, button] { form_.Click(button); });
  }
}

// An unknown name throws instead of giving null, so a mismatch between layout and behaviour shows
// at once.
QWidget* FormWindow::Widget(std::string_view control) const {
  const auto found = widgets_.find(control);
  if (found == widgets_.end()) throw std::out_of_range("Form1 has no control " + std::string(control));
  return found->second;
}

std::string FormWindow::Text(std::string_view control) const {
  return Find<QLineEdit>(control)->text().toStdString();
}

void FormWindow::SetText(std::string_view control, const std::string& text) {
  Find<QLineEdit>(control)->setText(QString::fromStdString(text));
}

bool FormWindow::Checked(std::string_view control) const {
  // QAbstractButton is the base of both radio buttons and check boxes, so one lookup serves both.
  return Find<QAbstractButton>(control)->isChecked();
}

void FormWindow::AddLine(std::string_view list_box, const std::string& line) {
  Find<QListWidget>(list_box)->addItem(QString::fromStdString(line));
}

void FormWindow::ShowSystemError(const std::string& text) { ShowErrorBox(this, QString::fromStdString(text)); }

bool FormWindow::AskSystem(const std::string& question) {
  return AskQuestionBox(this, QString::fromStdString(question));
}

std::optional<std::string> FormWindow::RunSystemDialog(const form::DialogLayout& dialog,
                                                       const std::string& initial_folder) {
  return RunFileDialog(this, dialog, initial_folder);
}

void FormWindow::UseScreensFont() { setFont(FormFont(devicePixelRatioF())); }

void FormWindow::showEvent(QShowEvent* event) {
  UseScreensFont();
  // The native window handle is there by the time of a show event, which is why this is not
  // connected in the constructor. UniqueConnection keeps a second showing from adding the same
  // connection again.
  connect(windowHandle(), &QWindow::screenChanged, this, &FormWindow::UseScreensFont, Qt::UniqueConnection);
  QWidget::showEvent(event);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Runs while the controls still exist; the event is accepted afterwards, so Closing has no
  // result that could keep the window open.
  form_.Closing();
  event->accept();
}

}  // namespace plenthor::gui
