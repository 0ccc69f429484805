// A panel's message list as the commands' message sink: lines are appended, never selected or scrolled to.
#pragma once

#include <QListWidget>

#include "common/message_sink.hpp"
#include "gui/text_conversion.hpp"

namespace plenthor::gui {

class ListBoxMessages : public common::MessageSink {
 public:
  explicit ListBoxMessages(QListWidget* list) : list_(list) {}
  void Add(const std::string& line) override { list_->addItem(FromText(line)); }

 private:
  QListWidget* list_;
};

}  // namespace plenthor::gui
