// A FormView without a toolkit: controls as texts and check states, and its dialogs, question box and
// error box the window tests' scripted seams, so the window's behaviour runs in a plain test.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "form/form_view.hpp"
#include "tests/support/scripted_seams.hpp"

namespace plenthor::form {

// The script's side (Answer, Reply, shown, errors, questions, AllAnswered) comes with the view.
class FakeFormView : public FormView, public testing::ScriptedSeams {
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
  void ShowError(const std::string& text) override { ScriptedSeams::ShowError(text); }
  bool Ask(const std::string& question) override { return ScriptedSeams::Ask(question); }
  std::optional<std::string> RunDialog(const DialogLayout& dialog, const std::string& initial_folder) override {
    return ScriptedSeams::RunDialog(dialog, initial_folder);
  }

  // The user's side besides the script's: typing, choosing a radio button.
  void Type(std::string_view control, const std::string& text) { SetText(control, text); }
  void Select(std::string_view radio_button) {
    const std::string_view group = Control(radio_button).parent;
    for (const ControlLayout& control : FormControls()) {
      if (control.kind == ControlKind::kRadioButton && control.parent == group) {
        checked_[std::string(control.name)] = control.name == radio_button;
      }
    }
  }
  std::vector<std::string> Lines(std::string_view list_box) const {
    const auto found = lines_.find(std::string(list_box));
    return found == lines_.end() ? std::vector<std::string>{} : found->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, bool, std::less<>> checked_;
  std::map<std::string, std::vector<std::string>> lines_;
};

}  // namespace plenthor::form
