// Existence tests, identity, deletion and path splitting with the Windows API, on UTF-16 names.
#include "runtime/file_system.hpp"
#include "runtime/folder_error.hpp"

#include "runtime/runtime_error.hpp"
#include "runtime/windows/system_error_codes.hpp"
#include "runtime/windows/wide_text.hpp"
#include "runtime/windows/windows_api.hpp"

namespace plenthor::runtime {
namespace {

constexpr std::wstring_view kVerbatimPrefix = L"\\\\?\\";
constexpr std::wstring_view kVerbatimUncPrefix = L"\\\\?\\UNC\\";

// The absolute, normalized form of a name ("..", "." and "/" resolved against the current folder).
std::wstring FullPath(const std::wstring& name) {
  const DWORD length = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (length == 0) ThrowLastError();
  std::wstring full(length, L'\0');
  const DWORD written = ::GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) ThrowLastError();
  full.resize(written);
  return full;
}

// "\\?\C:\x" and "\\?\UNC\server\x" as the plain "C:\x" and "\\server\x" they stand for.
std::wstring WithoutVerbatimPrefix(std::wstring path) {
  if (path.starts_with(kVerbatimUncPrefix)) return L"\\\\" + path.substr(kVerbatimUncPrefix.size());
  if (path.starts_with(kVerbatimPrefix)) return path.substr(kVerbatimPrefix.size());
  return path;
}

bool HasDriveLetter(std::wstring_view path) {
  return path.size() >= 2 && path[1] == L':' &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// Opening a named pipe only to look at it would take the writer's one connection from the reader.
bool IsPipeName(std::wstring_view name) {
  constexpr std::wstring_view kPipePrefix = L"\\\\.\\pipe\\";
  return name.size() > kPipePrefix.size() &&
         ::CompareStringOrdinal(name.data(), static_cast<int>(kPipePrefix.size()), kPipePrefix.data(),
                                static_cast<int>(kPipePrefix.size()), TRUE) == CSTR_EQUAL;
}

struct FileIdentity {
  DWORD volume;
  DWORD index_high;
  DWORD index_low;
};

bool IdentityOf(const std::string& name, FileIdentity& identity) {
  const std::wstring wide = Widen(name);
  if (IsPipeName(wide)) return false;
  const HANDLE handle = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
  ::CloseHandle(handle);
  identity = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return known;
}

}  // namespace

bool FileExists(const std::string& name) {
  if (name.empty()) return false;
  const DWORD attributes = ::GetFileAttributesW(Widen(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& name) {
  if (name.empty()) return true;
  const DWORD attributes = ::GetFileAttributesW(Widen(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool DeleteFile(const std::string& name) { return !name.empty() && ::DeleteFileW(Widen(name).c_str()) != 0; }

void DeleteFileOrLink(const std::string& name) {
  // A link to a file is a file to the attributes; DeleteFileW removes the link, not its target.
  if (FileExists(name) && !IsDevice(name)) DeleteFile(name);
}

bool IsDevice(const std::string& name) {
  if (name.empty()) return false;
  const std::wstring wide = Widen(name);
  if (IsPipeName(wide)) return false;
  const HANDLE handle = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = ::GetFileType(handle);
  ::CloseHandle(handle);
  return type == FILE_TYPE_CHAR;
}

bool IsWrittenInPlace(const std::string& name) {
  if (name.empty()) return false;
  const std::wstring wide = Widen(name);
  if (IsPipeName(wide)) return true;
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  return IsDevice(name);
}

void RenameOver(const std::string& from, const std::string& to) {
  if (!::MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING)) ThrowLastError();
}

std::size_t LongestFileName(const std::string&) {
  // 255 UTF-16 units on NTFS and FAT; a name within 255 bytes of UTF-8 never has more units, and
  // also fits where Wine keeps files on a POSIX file system.
  return 255;
}

bool SameFile(const std::string& a, const std::string& b) {
  FileIdentity first{};
  FileIdentity second{};
  if (a.empty() || b.empty() || !IdentityOf(a, first) || !IdentityOf(b, second)) return false;
  return first.volume == second.volume && first.index_high == second.index_high &&
         first.index_low == second.index_low;
}

bool SamePath(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  try {
    const std::wstring first = WithoutVerbatimPrefix(FullPath(Widen(a)));
    const std::wstring second = WithoutVerbatimPrefix(FullPath(Widen(b)));
    // Windows file names match without regard to case.
    return ::CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                                  static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
  } catch (const InOutError&) {
    return false;
  }
}

std::string FolderOfFile(const std::string& path) {
  if (path.empty()) throw InOutError(io_code::kFileNotFound);
  const std::wstring wide = Widen(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) ThrowLastError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) ThrowFolderNotFile();

  const std::wstring full = WithoutVerbatimPrefix(FullPath(wide));
  const std::size_t last_separator = full.find_last_of(L"\\/");
  std::wstring folder = full.substr(0, last_separator);
  const DWORD folder_attributes = ::GetFileAttributesW((folder.empty() || folder.back() == L':' ? folder + L"\\" : folder).c_str());
  if (folder_attributes == INVALID_FILE_ATTRIBUTES) ThrowLastError();

  // A drive's root is its letter and a separator, "C:\", not the drive's current folder "C:".
  if (folder.size() == 2 && HasDriveLetter(folder)) folder += L"\\";
  return folder.empty() ? "\\" : Narrow(folder);
}

}  // namespace plenthor::runtime
