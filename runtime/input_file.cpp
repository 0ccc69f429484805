// Checked, buffered reading of input files.
#include "runtime/input_file.hpp"

#include <algorithm>
#include <cstring>

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {
constexpr std::size_t kBufferBytes = 1 << 16;
// The least room offered to one read of a pipe: a full pipe's worth on every system we run on.
constexpr std::size_t kPipeReadBytes = 1 << 16;
}

InputFile::InputFile(const std::string& name) : name_(name) {
  AboutFile(name_, [this] {
    file_ = NativeFile(name_, NativeFile::Access::kRead);
    if (file_.kind() == NativeFile::Kind::kPipe) {
      ReadPipeToEnd();
    } else {
      size_ = file_.Size();
      read_ahead_.resize(kBufferBytes);
      buffer_ = read_ahead_.data();
    }
  });
}

// A pipe cannot be read twice or at an offset, and commands need the length first: keep it all.
// Each read goes straight into the free end of the one buffer, and takes as much as the pipe has
// (it may give it in many short pieces, as its writer writes); only the writer's end stops it.
void InputFile::ReadPipeToEnd() {
  piped_ = true;
  for (;;) {
    const std::size_t got = file_.ReadNext(pipe_bytes_.FreeTail(kPipeReadBytes));
    if (got == 0) break;
    pipe_bytes_.Append(got);
  }
  size_ = pipe_bytes_.size();
  BufferHeldBytes();
}

void InputFile::BufferHeldBytes() noexcept {
  buffer_ = pipe_bytes_.bytes().data();
  buffer_offset_ = 0;
  buffer_length_ = pipe_bytes_.size();
  buffer_index_ = 0;
}

void InputFile::Seek(std::uint64_t offset) {
  if (!file_.IsOpen()) AboutFile(name_, [] { throw InOutError(io_code::kFileNotOpen); });
  // All a pipe gave stays buffered; a seek past its end leaves it, and the next read fails.
  if (piped_ && offset <= size_) BufferHeldBytes();
  if (offset >= buffer_offset_ && offset <= buffer_offset_ + buffer_length_) {
    buffer_index_ = static_cast<std::size_t>(offset - buffer_offset_);
    return;
  }
  buffer_offset_ = offset;
  buffer_length_ = 0;
  buffer_index_ = 0;
}

std::size_t InputFile::ReadAt(std::uint64_t position, std::span<std::uint8_t> bytes) {
  return AboutFile(name_, [&] {
    // A pipe's bytes are all buffered: nothing lies past them.
    std::size_t got = 0;
    if (!piped_) {
      got = file_.ReadAt(position, bytes);
    } else if (!file_.IsOpen()) {
      throw InOutError(io_code::kFileNotOpen);
    }
    if (got == 0) throw InOutError(io_code::kReadBeyondEnd);
    return got;
  });
}

void InputFile::Refill() {
  buffer_offset_ += buffer_length_;
  buffer_index_ = 0;
  buffer_length_ = 0;
  buffer_length_ = ReadAt(buffer_offset_, read_ahead_);
  buffer_ = read_ahead_.data();
}

std::size_t InputFile::ReadPast(std::span<std::uint8_t> bytes) {
  const std::uint64_t position = buffer_offset_ + buffer_length_;
  const std::size_t got = ReadAt(position, bytes);
  buffer_offset_ = position + got;
  buffer_length_ = 0;
  buffer_index_ = 0;
  return got;
}

std::uint8_t InputFile::ReadByte() {
  if (buffer_index_ == buffer_length_) Refill();
  return buffer_[buffer_index_++];
}

std::uint16_t InputFile::ReadWord() {
  std::uint8_t bytes[2];
  Read(bytes);
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void InputFile::Read(std::span<std::uint8_t> bytes) {
  while (!bytes.empty()) {
    if (buffer_index_ == buffer_length_) {
      if (bytes.size() >= kBufferBytes) {
        // Large reads go straight to their destination instead of through the buffer.
        bytes = bytes.subspan(ReadPast(bytes));
        continue;
      }
      Refill();
    }
    const std::size_t count = std::min(bytes.size(), buffer_length_ - buffer_index_);
    std::memcpy(bytes.data(), buffer_ + buffer_index_, count);
    buffer_index_ += count;
    bytes = bytes.subspan(count);
  }
}

std::size_t InputFile::ReadSome(std::span<std::uint8_t> bytes) {
  if (bytes.empty()) return 0;
  if (buffer_index_ == buffer_length_) Refill();
  const std::size_t count = std::min(bytes.size(), buffer_length_ - buffer_index_);
  std::memcpy(bytes.data(), buffer_ + buffer_index_, count);
  buffer_index_ += count;
  return count;
}

void InputFile::ReadRecords(std::uint64_t count, std::size_t record_bytes, const RecordBatch& take) {
  if (count == 0 || record_bytes == 0) return;
  std::vector<std::uint8_t> batch(std::max<std::size_t>(1, kBufferBytes / record_bytes) * record_bytes);
  std::uint64_t left = count * record_bytes;  // bytes not yet read
  std::size_t held = 0;                       // bytes of an incomplete record at the batch's start
  while (left > 0) {
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(batch.size() - held, left));
    std::size_t got = 0;
    try {
      got = ReadSome(std::span(batch.data() + held, wanted));
    } catch (...) {
      take(std::span<const std::uint8_t>(batch.data(), held), true);
      throw;
    }
    left -= got;
    held += got;
    const std::size_t whole = held - held % record_bytes;
    if (whole > 0) {
      take(std::span<const std::uint8_t>(batch.data(), whole), false);
      std::memmove(batch.data(), batch.data() + whole, held - whole);
      held -= whole;
    }
  }
}

std::vector<std::uint8_t> InputFile::ReadAll() {
  Seek(0);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size_));
  Read(bytes);
  return bytes;
}

void InputFile::Close() {
  if (piped_) {
    pipe_bytes_.Release();
    buffer_ = nullptr;
    buffer_length_ = 0;
    buffer_index_ = 0;
  }
  if (file_.IsOpen()) AboutFile(name_, [this] { file_.Close(); });
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& name) {
  return AboutFile(name, [&name] {
    InputFile file(name);
    std::vector<std::uint8_t> bytes = file.ReadAll();
    file.Close();
    return bytes;
  });
}

}  // namespace plenthor::runtime
