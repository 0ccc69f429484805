// Message lines printed to standard output as they come, so they interleave rightly with errors.
// A failed write (a reader that went away) is left to fail quietly: progress never decides the outcome.
#pragma once

#include <iostream>

#include "common/message_sink.hpp"
#include "cli/printable_text.hpp"

namespace plenthor::cli {

class StdoutMessages : public common::MessageSink {
 public:
  void Add(const std::string& line) override { std::cout << PrintableText(line) << std::endl; }
};

}  // namespace plenthor::cli
