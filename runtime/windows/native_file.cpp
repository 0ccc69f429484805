// Files on Windows: handles from CreateFileW, positional reads and writes through OVERLAPPED offsets.
#include "runtime/native_file.hpp"

#include <algorithm>
#include <utility>

#include "runtime/runtime_error.hpp"
#include "runtime/windows/system_error_codes.hpp"
#include "runtime/windows/wide_text.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::runtime {
namespace {

// ReadFile and WriteFile take 32-bit lengths; larger spans go in pieces.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

struct OpenMode {
  DWORD access;
  DWORD share;
  DWORD disposition;
};

OpenMode ModeFor(NativeFile::Access access) {
  // Readers let others read and write, as POSIX does; writers let others read.
  constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  switch (access) {
    case NativeFile::Access::kRead: return {GENERIC_READ, kShareAll, OPEN_EXISTING};
    case NativeFile::Access::kCreateTruncate: return {GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS};
    case NativeFile::Access::kReadWrite: return {GENERIC_READ | GENERIC_WRITE, kShareAll, OPEN_EXISTING};
    case NativeFile::Access::kReadWriteNew: return {GENERIC_READ | GENERIC_WRITE, kShareAll, CREATE_ALWAYS};
    // Others may delete or rename it: it is renamed over its output while this handle is closed.
    case NativeFile::Access::kCreateNew: return {GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW};
  }
  return {GENERIC_READ, kShareAll, OPEN_EXISTING};
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

OVERLAPPED AtOffset(std::uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

DWORD TransferLength(std::size_t bytes) { return static_cast<DWORD>(std::min(bytes, kLargestTransfer)); }

// Writes all of `bytes`, at `offset` when one is given; a write that takes nothing is a full disk.
void WriteAll(HANDLE handle, std::span<const std::uint8_t> bytes, const std::uint64_t* offset) {
  std::uint64_t position = offset != nullptr ? *offset : 0;
  while (!bytes.empty()) {
    OVERLAPPED at = AtOffset(position);
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), TransferLength(bytes.size()), &written, offset != nullptr ? &at : nullptr)) {
      ThrowLastError();
    }
    if (written == 0) throw InOutError(io_code::kDiskFull);
    position += written;
    bytes = bytes.subspan(written);
  }
}

}  // namespace

NativeFile::NativeFile(const std::string& name, Access access) {
  if (name.empty()) throw InOutError(io_code::kFileNotFound);
  const OpenMode mode = ModeFor(access);
  const HANDLE handle = ::CreateFileW(Widen(name).c_str(), mode.access, mode.share, nullptr, mode.disposition,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  // Windows denies access to a folder opened as a file: say which it is.
  if (handle == INVALID_HANDLE_VALUE) ThrowLastErrorAbout(name);
  if (access == Access::kRead) {
    // Outputs may be devices (NUL takes anything), inputs may not: a device never ends.
    const DWORD type = ::GetFileType(handle);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) {
      ::CloseHandle(handle);
      throw RuntimeError(kNotFileOrPipeText);
    }
    if (type == FILE_TYPE_PIPE) kind_ = Kind::kPipe;
  }
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

NativeFile::~NativeFile() {
  if (IsOpen()) ::CloseHandle(Handle(handle_));
}

NativeFile::NativeFile(NativeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), kind_(other.kind_) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    if (IsOpen()) ::CloseHandle(Handle(handle_));
    handle_ = std::exchange(other.handle_, -1);
    kind_ = other.kind_;
  }
  return *this;
}

bool NativeFile::IsOpen() const noexcept { return handle_ != -1; }

void NativeFile::RequireOpen() const {
  if (!IsOpen()) throw InOutError(io_code::kFileNotOpen);
}

std::uint64_t NativeFile::Size() const {
  RequireOpen();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(Handle(handle_), &size)) ThrowLastError();
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::size_t NativeFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) {
  RequireOpen();
  OVERLAPPED at = AtOffset(offset);
  DWORD got = 0;
  if (!::ReadFile(Handle(handle_), bytes.data(), TransferLength(bytes.size()), &got, &at)) {
    // A synchronous read that starts at or past the end fails with this code instead of reading 0.
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    ThrowLastError();
  }
  return got;
}

std::size_t NativeFile::ReadNext(std::span<std::uint8_t> bytes) {
  RequireOpen();
  DWORD got = 0;
  if (!::ReadFile(Handle(handle_), bytes.data(), TransferLength(bytes.size()), &got, nullptr)) {
    // The writer closing its end is how a pipe ends.
    if (::GetLastError() == ERROR_BROKEN_PIPE) return 0;
    ThrowLastError();
  }
  return got;
}

void NativeFile::Write(std::span<const std::uint8_t> bytes) {
  RequireOpen();
  WriteAll(Handle(handle_), bytes, nullptr);
}

void NativeFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  RequireOpen();
  WriteAll(Handle(handle_), bytes, &offset);
}

void NativeFile::TakeOwnerAndModeOf(const std::string&) {
  // Nothing to carry: a new file takes its folder's inherited access rules, as the file it replaces
  // had unless someone set others by hand, and a read-only file is never replaced (the rename over
  // it is refused, as deleting it would be).
}

void NativeFile::Close() {
  RequireOpen();
  if (!::CloseHandle(Handle(std::exchange(handle_, -1)))) ThrowLastError();
}

}  // namespace plenthor::runtime
