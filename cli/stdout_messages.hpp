// Message lines printed to standard output as they come, so they interleave rightly with errors.
#pragma once

#include <iostream>

#include "common/message_sink.hpp"

namespace plenthor::cli {

class StdoutMessages : public common::MessageSink {
 public:
  void Add(const std::string& line) override { std::cout << line << std::endl; }
};

}  // namespace plenthor::cli
