// The Qt window in a temporary current directory, with scripted file dialogs and question replies,
// and a recorded error box.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/qt/form_window.hpp"
#include "tests/form/scripted_replies.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::gui {

// Each test runs in its own folder, so "Plenthor.cfg" never touches the user's.
class FormTest : public ::testing::Test {
 protected:
  FormTest() : in_folder_(folder_.path()) {}

  // Creates the window as the program does, running FormCreate.
  FormWindow& StartForm() {
    FormSeams seams{[this](const form::DialogLayout& dialog, const std::string& initial_folder) {
                      shown_.push_back(std::string(dialog.name) + " in " + initial_folder);
                      auto& answers = answers_[std::string(dialog.name)];
                      if (answers.empty()) {
                        ADD_FAILURE() << dialog.name << " shown without a scripted answer";
                        return std::optional<std::string>();
                      }
                      std::optional<std::string> answer = answers.front();
                      answers.pop_front();
                      return answer;
                    },
                    [this](const std::string& text) { errors_.push_back(text); },
                    [this](const std::string& question) { return replies_.Ask(question); }};
    form_ = std::make_unique<FormWindow>(std::move(seams));
    return *form_;
  }
  // Closes the window, running FormClose, and lets it go.
  void CloseForm() {
    form_->close();
    form_.reset();
  }
  // The next answer of a dialog; nothing cancels it.
  void Answer(const std::string& dialog, std::optional<std::string> file) {
    answers_[dialog].push_back(std::move(file));
  }
  // The reply to the next question box: Yes or No.
  void Reply(bool yes) { replies_.Reply(yes); }
  std::string Path(const std::string& name) const { return folder_.File(name); }

  testing::TempFolder folder_;
  testing::CurrentDirectoryGuard in_folder_;
  std::unique_ptr<FormWindow> form_;
  std::map<std::string, std::deque<std::optional<std::string>>> answers_;
  std::vector<std::string> shown_;  // "dialog in initial folder"
  std::vector<std::string> errors_;
  form::ScriptedReplies replies_;
};

}  // namespace plenthor::gui
