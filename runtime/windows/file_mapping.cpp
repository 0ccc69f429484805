// Mapped files on Windows: a read-only view of a file mapping object.
#include "runtime/file_mapping.hpp"

#include "runtime/windows/wide_text.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::runtime {

FileMapping::FileMapping(const std::string& name) : name_(name) {
  // Shared as the input itself is opened, so mapping never keeps another program from the file.
  const HANDLE file = ::CreateFileW(Widen(name).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER length{};
  if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileSizeEx(file, &length) && length.QuadPart > 0) {
    // The view keeps the mapping and the file open; both handles can go once it exists.
    const HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping != nullptr) {
      const void* data = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
      if (data != nullptr) {
        data_ = data;
        size_ = static_cast<std::uint64_t>(length.QuadPart);
      }
      ::CloseHandle(mapping);
    }
  }
  ::CloseHandle(file);
}

FileMapping::~FileMapping() {
  if (data_ != nullptr) ::UnmapViewOfFile(data_);
}

// Windows refuses to cut a file while a view of it exists, so a mapped file is never cut short.
void FileMapping::ThrowIfCut() const {}

}  // namespace plenthor::runtime
