// The Qt window in a temporary current directory, its file dialogs, question box and error box the
// window tests' scripted seams.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gui/qt/form_window.hpp"
#include "tests/support/scripted_seams.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::gui {

// Each test runs in its own folder, so "Plenthor.cfg" never touches the user's.
class FormTest : public ::testing::Test, public testing::ScriptedSeams {
 protected:
  FormTest() : in_folder_(folder_.path()) {}

  // Creates the window as the program does, running FormCreate.
  FormWindow& StartForm() {
    form_ = std::make_unique<FormWindow>(Seams());
    return *form_;
  }
  // Closes the window, running FormClose, and lets it go.
  void CloseForm() {
    form_->close();
    form_.reset();
  }
  std::string Path(const std::string& name) const { return folder_.File(name); }

  testing::TempFolder folder_;
  testing::CurrentDirectoryGuard in_folder_;
  std::unique_ptr<FormWindow> form_;
};

}  // namespace plenthor::gui
