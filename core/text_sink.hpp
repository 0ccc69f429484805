// Where listing text goes: a file in the programs, a string in tests, fuzzers and benchmarks.
#pragma once

#include <string>
#include <string_view>

namespace plenthor::core {

// The listing writers gather their text, line ends included, and hand it over through Write a
// buffer at a time.
class TextSink {
 public:
  virtual ~TextSink() = default;
  virtual void Write(std::string_view text) = 0;
};

class StringSink : public TextSink {
 public:
  void Write(std::string_view text) override { text_ += text; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace plenthor::core
