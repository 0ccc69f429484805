// A fresh folder for one test, removed afterwards, with small helpers to make and read files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace plenthor::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Full path of a file in the folder.
  std::string File(std::string_view name) const;
  std::string Write(std::string_view name, std::string_view content) const;
  std::string Write(std::string_view name, const std::vector<std::uint8_t>& content) const;

 private:
  std::filesystem::path path_;
};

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
