// Checked, buffered writing of output files.
#include "runtime/output_file.hpp"

#include <utility>

#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {
// Gathers small writes in a buffer of at most this many bytes and passes them to the file in
// order. Write flushes when new bytes would not fit, and Close flushes the rest before it closes
// the file. A caller that needs to know its data arrived must call Close, since the destructor
// swallows a failed flush.
constexpr std::size_t kFlushBytes = 1 << 16;
}  // namespace

template <typename Operation>
void OutputFile::OnFile(Operation&& operation) {
  AboutFile(name_, std::forward<Operation>(operation));
}

OutputFile::OutputFile(const std::string& name) : OutputFile(name, NativeFile::Access::kCreateTruncate, name) {}

OutputFile::OutputFile(const std::string& path, NativeFile::Access access, const std::string& shown_name)
    : name_(shown_name) {
  // Opened here and not in the initializer list, so that a failure to open also passes through
  // OnFile and names the file.
  OnFile([&] { file_ = NativeFile(path, access); });
  buffer_.reserve(kFlushBytes);
}

OutputFile::OutputFile(NativeFile file, const std::string& shown_name)
    : name_(shown_name), file_(std::move(file)) {
  buffer_.reserve(kFlushBytes);
}

OutputFile::~OutputFile() {
  if (!file_.IsOpen()) return;
  try {
    Flush();
  } catch (const RuntimeError&) {
    // The command already failed for another reason; that failure is the one to report.
  }
}

void OutputFile::Flush() {
  if (!file_.IsOpen()) OnFile([] { throw InOutError(io_code::kFileNotOpen); });
  if (buffer_.empty()) return;
  // Clear first so a failed flush is not retried by the destructor.
  std::vector<std::uint8_t> pending;
  pending.swap(buffer_);
  buffer_.reserve(kFlushBytes);
  OnFile([&] { file_.Write(pending); });
}

void OutputFile::Write(std::span<const std::uint8_t> bytes) {
  // Checked even when the bytes would only be buffered: after Close nothing would ever flush them.
  if (!file_.IsOpen()) OnFile([] { throw InOutError(io_code::kFileNotOpen); });
  // With 65000 bytes held, 536 more still fit exactly; 537 force a flush first.
  if (buffer_.size() + bytes.size() > kFlushBytes) {
    Flush();
    // A block this large skips the buffer, which the flush above has emptied, so the order of
    // bytes holds.
    if (bytes.size() >= kFlushBytes) {
      OnFile([&] { file_.Write(bytes); });
      return;
    }
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void OutputFile::Write(std::string_view text) {
  Write(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void OutputFile::WriteWord(std::uint16_t word) {
  // 0x1234 is written as 0x34, 0x12.
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
  Write(bytes);
}

void OutputFile::Close() {
  if (!file_.IsOpen()) return;
  Flush();
  // Reached only if the flush succeeded; otherwise the file stays open until the destructor.
  OnFile([this] { file_.Close(); });
}

}  // namespace plenthor::runtime
