// A FormView without a toolkit: controls as texts and check states, scripted dialog and question
// answers, and a recorded error box, so the window's behaviour runs in a plain test.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "form/form_view.hpp"
#include "tests/form/scripted_replies.hpp"

namespace plenthor::form {

class FakeFormView : public FormView {
  // An unknown control is a fault of the behaviour under test, not of the fake.
  template <typename Map>
  static auto& Find(Map& map, std::string_view control) {
    const auto found = map.find(control);
    if (found == map.end()) throw std::out_of_range("no control " + std::string(control));
    return found->second;
  }

 public:
  // The controls start with the layout's texts and states, as a renderer builds them.
  FakeFormView() {
    for (const ControlLayout& control : FormControls()) {
      texts_[std::string(control.name)] = std::string(control.text);
      checked_[std::string(control.name)] = control.state.checked;
    }
  }

  std::string Text(std::string_view control) const override { return Find(texts_, control); }
  void SetText(std::string_view control, const std::string& text) override { Find(texts_, control) = text; }
  bool Checked(std::string_view control) const override { return Find(checked_, control); }
  void AddLine(std::string_view list_box, const std::string& line) override {
    EXPECT_EQ(Control(list_box).kind, ControlKind::kListBox) << list_box;
    lines_[std::string(list_box)].push_back(line);
  }
  void ShowError(const std::string& text) override { errors_.push_back(text); }
  bool Ask(const std::string& question) override { return replies_.Ask(question); }
  std::optional<std::string> RunDialog(const DialogLayout& dialog, const std::string& initial_folder) override {
    shown_.push_back({std::string(dialog.name), initial_folder});
    std::deque<std::optional<std::string>>& answers = answers_[std::string(dialog.name)];
    if (answers.empty()) {
      ADD_FAILURE() << dialog.name << " shown without a scripted answer";
      return std::nullopt;
    }
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  // The user's side: typing, choosing a radio button, answering the next dialog (nothing: cancel).
  void Type(std::string_view control, const std::string& text) { SetText(control, text); }
  void Select(std::string_view radio_button) {
    const std::string_view group = Control(radio_button).parent;
    for (const ControlLayout& control : FormControls()) {
      if (control.kind == ControlKind::kRadioButton && control.parent == group) {
        checked_[std::string(control.name)] = control.name == radio_button;
      }
    }
  }
  void Answer(std::string_view dialog, std::optional<std::string> file) {
    answers_[std::string(dialog)].push_back(std::move(file));
  }

  // The user's reply to the next question box: Yes or No.
  void Reply(bool yes) { replies_.Reply(yes); }

  std::vector<std::string> Lines(std::string_view list_box) const {
    const auto found = lines_.find(std::string(list_box));
    return found == lines_.end() ? std::vector<std::string>{} : found->second;
  }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& questions() const { return replies_.questions(); }
  struct Shown {
    std::string dialog;
    std::string initial_folder;
    bool operator==(const Shown&) const = default;
  };
  const std::vector<Shown>& shown() const { return shown_; }
  // Whether every scripted answer and reply was used.
  bool AllAnswered() const {
    if (!replies_.AllReplied()) return false;
    for (const auto& [dialog, answers] : answers_) {
      if (!answers.empty()) return false;
    }
    return true;
  }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> checked_;
  std::map<std::string, std::vector<std::string>> lines_;
  std::map<std::string, std::deque<std::optional<std::string>>> answers_;
  ScriptedReplies replies_;
  std::vector<std::string> errors_;
  std::vector<Shown> shown_;
};

}  // namespace plenthor::form
