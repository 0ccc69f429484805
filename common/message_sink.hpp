// The message list a command appends its lines to.
#pragma once

#include <string>
#include <vector>

namespace plenthor::common {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void Add(const std::string& line) = 0;
};

// Keeps the lines in memory, in order.
class MessageLines : public MessageSink {
 public:
  void Add(const std::string& line) override { lines_.push_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace plenthor::common
