// Message lines printed to standard output as they come, so they interleave rightly with errors.
// A failed write (a reader that went away) is left to fail quietly: progress never decides the outcome.
#pragma once

#include <iostream>

#include "common/message_sink.hpp"
#include "cli/printable_text.hpp"

namespace plenthor::cli {

class StdoutMessages : public common::MessageSink {
 public:
  StdoutMessages() = default;
  // Standard error instead, for a command whose output is standard output itself.
  explicit StdoutMessages(std::ostream& stream) : stream_(stream) {}
  void Add(const std::string& line) override { stream_ << PrintableText(line) << std::endl; }

 private:
  std::ostream& stream_ = std::cout;
};

}  // namespace plenthor::cli
