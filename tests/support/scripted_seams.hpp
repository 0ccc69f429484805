// The user's side of the window's modal parts in the window tests, for the fake view, the Qt window
// and the Win32 window alike: file dialogs and question boxes answered from a script given in advance,
// each dialog shown and each question asked recorded, and the error boxes' texts kept. A dialog or a
// question the script has no answer for is a test failure.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "form/form_view.hpp"

namespace plenthor::testing {

class ScriptedSeams {
 public:
  struct Shown {
    std::string dialog;
    std::string initial_folder;
    bool operator==(const Shown&) const = default;
  };

  // The next answer of that dialog: the file chosen, or nothing when the user cancels it.
  void Answer(std::string_view dialog, std::optional<std::string> file) {
    answers_[std::string(dialog)].push_back(std::move(file));
  }
  // The reply to the next question box: Yes or No.
  void Reply(bool yes) { replies_.push_back(yes); }

  // The seams a renderer takes, all three answered from this script, which outlives the window.
  form::FormSeams Seams() {
    return {.run_dialog = [this](const form::DialogLayout& dialog,
                                 const std::string& initial_folder) { return RunDialog(dialog, initial_folder); },
            .show_error = [this](const std::string& text) { ShowError(text); },
            .ask = [this](const std::string& question) { return Ask(question); }};
  }

  // The modal parts as FormView declares them, answered from the script.
  std::optional<std::string> RunDialog(const form::DialogLayout& dialog, const std::string& initial_folder) {
    shown_.push_back({std::string(dialog.name), initial_folder});
    std::deque<std::optional<std::string>>& answers = answers_[std::string(dialog.name)];
    if (answers.empty()) {
      ADD_FAILURE() << dialog.name << " shown without a scripted answer";
      return std::nullopt;
    }
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }
  void ShowError(const std::string& text) { errors_.push_back(text); }
  bool Ask(const std::string& question) {
    questions_.push_back(question);
    if (replies_.empty()) {
      ADD_FAILURE() << "question asked without a scripted reply: " << question;
      return false;
    }
    const bool reply = replies_.front();
    replies_.pop_front();
    return reply;
  }

  const std::vector<Shown>& shown() const { return shown_; }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& questions() const { return questions_; }
  // Whether every scripted answer and reply was used.
  bool AllAnswered() const {
    if (!replies_.empty()) return false;
    for (const auto& [dialog, answers] : answers_) {
      if (!answers.empty()) return false;
    }
    return true;
  }
  // The script and the records emptied, for the next case of a table.
  void Clear() { *this = ScriptedSeams(); }

 private:
  std::map<std::string, std::deque<std::optional<std::string>>> answers_;
  std::deque<bool> replies_;
  std::vector<Shown> shown_;
  std::vector<std::string> errors_;
  std::vector<std::string> questions_;
};

}  // namespace plenthor::testing
