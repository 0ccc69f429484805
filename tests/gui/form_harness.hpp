// A Form1 in a temporary current directory, with scripted file dialogs and a recorded error box.
#pragma once

#include <deque>
#include <memory>
#include <optional>

#include <QStringList>
#include <gtest/gtest.h>

#include "gui/tform1.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::gui {

// Answers each Execute() with the next scripted file name, or cancels for std::nullopt.
class ScriptedDialog : public FileDialog {
 public:
  void Answer(std::optional<QString> file_name) { answers_.push_back(std::move(file_name)); }
  bool Execute() override {
    ++shown_;
    if (answers_.empty()) {
      ADD_FAILURE() << "dialog shown without a scripted answer";
      return false;
    }
    const std::optional<QString> answer = answers_.front();
    answers_.pop_front();
    if (answer) file_name_ = *answer;
    return answer.has_value();
  }
  QString FileName() const override { return file_name_; }
  void SetInitialDir(const QString& folder) override { initial_dir_ = folder; }
  QString InitialDir() const override { return initial_dir_; }
  int shown() const { return shown_; }

 private:
  std::deque<std::optional<QString>> answers_;
  QString file_name_;
  QString initial_dir_;
  int shown_ = 0;
};

// Each test runs in its own folder, so "Plenthor.cfg" never touches the user's.
class FormTest : public ::testing::Test {
 protected:
  FormTest() : in_folder_(folder_.path()) {}

  // Creates the window as the program does, running FormCreate.
  TForm1& StartForm() {
    auto open1 = std::make_unique<ScriptedDialog>();
    auto save1 = std::make_unique<ScriptedDialog>();
    auto open2 = std::make_unique<ScriptedDialog>();
    auto save2 = std::make_unique<ScriptedDialog>();
    open_dialog1_ = open1.get();
    save_dialog1_ = save1.get();
    open_dialog2_ = open2.get();
    save_dialog2_ = save2.get();
    FormSeams seams{std::move(open1), std::move(save1), std::move(open2), std::move(save2),
                    [this](const QString& text) { errors_ << text; }};
    form_ = std::make_unique<TForm1>(std::move(seams));
    return *form_;
  }
  // Closes the window, running FormClose, and lets it go.
  void CloseForm() {
    form_->close();
    form_.reset();
  }
  QString Path(const std::string& name) const { return QString::fromStdString(folder_.File(name)); }

  testing::TempFolder folder_;
  testing::CurrentDirectoryGuard in_folder_;
  std::unique_ptr<TForm1> form_;
  ScriptedDialog* open_dialog1_ = nullptr;
  ScriptedDialog* save_dialog1_ = nullptr;
  ScriptedDialog* open_dialog2_ = nullptr;
  ScriptedDialog* save_dialog2_ = nullptr;
  QStringList errors_;
};

}  // namespace plenthor::gui
