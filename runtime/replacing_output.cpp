// Outputs written beside themselves and renamed into place, so a failure never leaves half a file.
#include "runtime/replacing_output.hpp"

#include <chrono>
#include <random>
#include <string_view>

#include "runtime/file_system.hpp"
#include "runtime/runtime_error.hpp"

namespace plenthor::runtime {
namespace {

#if defined(_WIN32)
// "C:name" is a name in the current folder of drive C:.
constexpr std::string_view kFolderEnds = "/\\:";
#else
constexpr std::string_view kFolderEnds = "/";
#endif

// Attempts at a temporary name before giving up: each one is taken only by a file of that name.
constexpr int kNameAttempts = 100;

// ".NAME.XXXXXX" in the folder of `name`, the X's random letters and digits.
std::string TemporaryName(const std::string& name, std::mt19937_64& random) {
  constexpr std::string_view kDigits = "abcdefghijklmnopqrstuvwxyz0123456789";
  const std::size_t folder_end = name.find_last_of(kFolderEnds);
  const std::size_t base = folder_end == std::string::npos ? 0 : folder_end + 1;
  std::string temporary = name.substr(0, base) + "." + name.substr(base) + ".";
  std::uniform_int_distribution<std::size_t> digit(0, kDigits.size() - 1);
  for (int i = 0; i < 6; ++i) temporary += kDigits[digit(random)];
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
    try {
      file_.emplace(temporary, NativeFile::Access::kCreateNew, name_);
      temporary_ = temporary;
      return;
    } catch (const InOutError& error) {
      if (error.code() != io_code::kFileExists || attempt == kNameAttempts) throw;
    }
  }
}

ReplacingOutput::~ReplacingOutput() {
  if (committed_) return;
  file_.reset();
  if (!temporary_.empty()) DeleteFile(temporary_);
}

void ReplacingOutput::Write(std::span<const std::uint8_t> bytes) { file_->Write(bytes); }

void ReplacingOutput::Finish() { file_->Close(); }

void ReplacingOutput::Commit() {
  Finish();
  if (!temporary_.empty()) AboutFile(name_, [this] { RenameOver(temporary_, name_); });
  committed_ = true;
}

ReplacingOutput& ReplacingOutputs::Add(const std::string& name) {
  return *outputs_.emplace_back(std::make_unique<ReplacingOutput>(name));
}

void ReplacingOutputs::Commit() {
  for (const auto& output : outputs_) output->Finish();
  for (const auto& output : outputs_) output->Commit();
}

}  // namespace plenthor::runtime
