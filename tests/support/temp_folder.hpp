// A fresh folder for one test, removed afterwards, with small helpers to make and read files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plenthor::testing {

// Paths from and to the UTF-8 names the program takes: a plain std::string would go through the
// ANSI code page on Windows.
std::filesystem::path Utf8Path(std::string_view utf8);
std::string Utf8String(const std::filesystem::path& path);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Full path (UTF-8) of a file in the folder; `name` may hold subfolders.
  std::string File(std::string_view name) const;
  std::string Write(std::string_view name, std::string_view content) const;
  std::string Write(std::string_view name, const std::vector<std::uint8_t>& content) const;
  // The names of what the folder holds now (UTF-8), sorted: what a command left behind.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::string& path, std::string_view content);
std::string ReadText(const std::string& path);
std::vector<std::uint8_t> ReadBytes(const std::string& path);
bool Exists(const std::string& path);

// Changes the current directory for the guard's lifetime.
class CurrentDirectoryGuard {
 public:
  explicit CurrentDirectoryGuard(const std::filesystem::path& folder);
  ~CurrentDirectoryGuard();

 private:
  std::filesystem::path previous_;
};

}  // namespace plenthor::testing
