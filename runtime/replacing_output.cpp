// Outputs written beside themselves and renamed into place, so a failure never leaves half a file.
#include "runtime/replacing_output.hpp"

#include <chrono>
#include <random>
#include <string_view>
#include <utility>

#include "runtime/file_system.hpp"
#include "runtime/folder_error.hpp"
#include "runtime/path_syntax.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

// Attempts at a temporary name before giving up: each one is taken only by a file of that name.
constexpr int kNameAttempts = 100;
constexpr std::size_t kRandomLetters = 6;
// What a temporary name adds to the copied part of the output's: "." before, "." and letters after.
constexpr std::size_t kAddedBytes = 2 + kRandomLetters;

// The first bytes of `text`, at most `limit`, cut between characters of UTF-8.
std::string_view Prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  const auto continues = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  while (limit > 0 && continues(text[limit])) --limit;
  return text.substr(0, limit);
}

// True when nothing at all stands at the name of `folder` (a folder part, its separator last): a
// file standing there is left to the system's own error ("Invalid filename").
bool NothingAt(const std::string& folder) {
  if (FolderExists(folder)) return false;
  const std::string bare = folder.substr(0, folder.size() - 1);
  return !FileExists(bare) && !IsDevice(bare);
}

// ".NAME.XXXXXX" in the folder of `name`, the X's random letters and digits. NAME is cut short
// where the whole would be longer than the folder's file system allows.
std::string TemporaryName(const std::string& name, std::mt19937_64& random) {
  constexpr std::string_view kDigits = "abcdefghijklmnopqrstuvwxyz0123456789";
  const std::size_t base = NameStart(name);
  const std::size_t longest = LongestFileName(name.substr(0, base));
  const std::size_t kept = longest > kAddedBytes ? longest - kAddedBytes : 0;
  std::string temporary = name.substr(0, base) + "." + std::string(Prefix(std::string_view(name).substr(base), kept)) + ".";
  std::uniform_int_distribution<std::size_t> digit(0, kDigits.size() - 1);
  for (std::size_t i = 0; i < kRandomLetters; ++i) temporary += kDigits[digit(random)];
  return temporary;
}

}  // namespace

ReplacingOutput::ReplacingOutput(const std::string& name) : name_(name) {
  if (IsWrittenInPlace(name_)) {
    file_.emplace(name_);
    return;
  }
  std::mt19937_64 random(std::random_device{}() ^
                         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 1;; ++attempt) {
    const std::string temporary = TemporaryName(name_, random);
    // Registered before it exists, so that no moment finds it on the disk and unregistered.
    live_ = LiveTemporary(temporary);
    try {
      NativeFile created = AboutFile(name_, [&] { return NativeFile(temporary, NativeFile::Access::kCreateNew); });
      temporary_ = temporary;
      // The replaced file's permissions, and its owner where the system lets us, stay the output's.
      created.TakeOwnerAndModeOf(name_);
      file_.emplace(std::move(created), name_);
      return;
    } catch (const InOutError& error) {
      live_.Forget();
      const bool missing = error.code() == io_code::kFileNotFound || error.code() == io_code::kInvalidFilename;
      if (missing && NothingAt(FolderPart(name_))) AboutFile(name_, [] { ThrowFolderNotFound(); });
      if (error.code() != io_code::kFileExists || attempt == kNameAttempts) throw;
    }
  }
}

ReplacingOutput::~ReplacingOutput() {
  if (committed_) return;
  file_.reset();
  if (!temporary_.empty()) DeleteFile(temporary_);
  live_.Forget();
}

void ReplacingOutput::Write(std::span<const std::uint8_t> bytes) { file_->Write(bytes); }

void ReplacingOutput::Finish() { file_->Close(); }

void ReplacingOutput::Commit() {
  Finish();
  if (!temporary_.empty()) AboutFile(name_, [this] { RenameOver(temporary_, name_); });
  committed_ = true;
  live_.Forget();
}

ReplacingOutput& ReplacingOutputs::Add(const std::string& name) {
  return *outputs_.emplace_back(std::make_unique<ReplacingOutput>(name));
}

void ReplacingOutputs::Commit() {
  for (const auto& output : outputs_) output->Finish();
  for (const auto& output : outputs_) output->Commit();
}

}  // namespace plenthor::runtime
