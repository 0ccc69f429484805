// Runtime files seen as the listing writer's text sink and value sources.
#pragma once

#include "core/text_sink.hpp"
#include "core/value_source.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"

namespace plenthor::app {

class FileTextSink : public core::TextSink {
 public:
  explicit FileTextSink(runtime::OutputFile& file) : file_(file) {}
  void Write(std::string_view text) override { file_.Write(text); }
  void WriteLineEnd() override { file_.WriteLineEnd(); }

 private:
  runtime::OutputFile& file_;
};

// Reads the file one byte at a time, as the listing asks for values.
class FileByteSource : public core::ByteSource {
 public:
  explicit FileByteSource(runtime::InputFile& file) : file_(file) {}
  std::uint8_t NextByte() override { return file_.ReadByte(); }

 private:
  runtime::InputFile& file_;
};

// Reads the file one little-endian word at a time.
class FileWordSource : public core::WordSource {
 public:
  explicit FileWordSource(runtime::InputFile& file) : file_(file) {}
  std::uint16_t NextWord() override { return file_.ReadWord(); }

 private:
  runtime::InputFile& file_;
};

}  // namespace plenthor::app
