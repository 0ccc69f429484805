// Runtime files seen as the listing writer's text sink, value sources and the reader of inputs not held in memory.
#pragma once

#include "core/plane_rle.hpp"
#include "core/text_sink.hpp"
#include "core/value_source.hpp"
#include "runtime/input_file.hpp"
#include "runtime/output_file.hpp"

namespace plenthor::common {

class FileTextSink : public core::TextSink {
 public:
  explicit FileTextSink(runtime::OutputFile& file) : file_(file) {}
  void Write(std::string_view text) override { file_.Write(text); }

 private:
  runtime::OutputFile& file_;
};

// Reads the file as the listing asks for values: the bytes already buffered, or one more buffer.
class FileByteSource : public core::ByteSource {
 public:
  explicit FileByteSource(runtime::InputFile& file) : file_(file) {}
  std::size_t NextBytes(std::span<std::uint8_t> bytes) override { return file_.ReadSome(bytes); }

 private:
  runtime::InputFile& file_;
};

// Reads little-endian words as the listing asks for them: one that may read the file, then as many
// as are already buffered.
class FileWordSource : public core::WordSource {
 public:
  explicit FileWordSource(runtime::InputFile& file) : file_(file) {}
  // Only the first word may need the file read; the others are taken from the buffer.
  std::size_t NextWords(std::span<std::uint16_t> words) override {
    std::size_t count = 0;
    do {
      words[count++] = file_.ReadWord();
    } while (count < words.size() && file_.Buffered() >= 2);
    return count;
  }

 private:
  runtime::InputFile& file_;
};

// Reads the bytes at the offset the coder asks for, which need not follow the last read.
inline core::InputReader SeekingReader(runtime::InputFile& file) {
  return [&file](std::uint64_t offset, std::span<std::uint8_t> bytes) {
    file.Seek(offset);
    file.Read(bytes);
  };
}

}  // namespace plenthor::common
