// Temporary folders and file helpers for tests.
#include "tests/support/temp_folder.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace plenthor::testing {

// Gives a test its own folder and the means to fill and inspect it. Names travel as UTF-8 strings
// and become file system paths just before use, so the member functions go through this pair of
// conversions. TempFolder owns its folder from construction to destruction, and its Write
// overloads end in the free WriteFile. Reading and writing throw std::runtime_error on failure.
std::filesystem::path Utf8Path(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string Utf8String(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

TempFolder::TempFolder() {
  // create_directory says whether it made the folder, so a name another run took is never shared.
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("plenthor-test-" + std::to_string(random()));
    // False means the name already exists, so the loop draws another; other failures throw from
    // here.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failed removal instead of throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(Utf8String(entry.path().filename()));
  // Directory iteration has no set order, so sorting makes the list comparable. Subfolders are
  // listed by name but not entered.
  std::sort(names.begin(), names.end());
  return names;
}

// name must be relative: joining an absolute path would replace path_ and lead out of the folder.
std::string TempFolder::File(std::string_view name) const { return Utf8String(path_ / Utf8Path(name)); }

// Returns the full path for use in a command. Subfolders in name must already exist, as opening a
// file does not create them.
std::string TempFolder::Write(std::string_view name, std::string_view content) const {
  const std::string file = File(name);
  WriteFile(file, content);
  return file;
}

std::string TempFolder::Write(std::string_view name, const std::vector<std::uint8_t>& content) const {
  return Write(name, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

void WriteFile(const std::string& path, std::string_view content) {
  // Binary mode keeps line ends as given; text mode on Windows would turn \n into \r\n.
  std::ofstream out(Utf8Path(path), std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(Utf8Path(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  const std::string text = ReadText(path);
  return {text.begin(), text.end()};
}

bool Exists(const std::string& path) { return std::filesystem::exists(Utf8Path(path)); }

// The old directory is saved in the initializer, before the body changes it. The setting belongs
// to the whole process, so nested guards must end in reverse order.
CurrentDirectoryGuard::CurrentDirectoryGuard(const std::filesystem::path& folder)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard() { std::filesystem::current_path(previous_); }

}  // namespace plenthor::testing
