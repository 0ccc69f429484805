// Inputs that are named pipes or devices, through plenthor-cli processes on Windows.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/process.hpp"
#include "tests/support/temp_folder.hpp"

namespace plenthor::cli {
namespace {

using testing::ReadText;
using testing::TempFolder;

// Serves `content` once on a new named pipe, then closes it, which is how the reader sees its end.
class PipeServer {
 public:
  // The process id keeps test processes that run at the same time apart. Within one process the
  // name is fixed, so one server must be gone before the next is made.
  explicit PipeServer(std::string content) : name_(L"\\\\.\\pipe\\plenthor-test-" + std::to_wstring(::GetCurrentProcessId())) {
    // Created before the thread starts, so the name can be opened as soon as the constructor
    // returns.
    pipe_ = ::CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    thread_ = std::thread([this, content = std::move(content)] {
      if (pipe_ == INVALID_HANDLE_VALUE) return;
      // A reader may open the pipe before this call; ConnectNamedPipe then returns zero with
      // ERROR_PIPE_CONNECTED, which counts as connected.
      if (::ConnectNamedPipe(pipe_, nullptr) || ::GetLastError() == ERROR_PIPE_CONNECTED) {
        DWORD written = 0;
        ::WriteFile(pipe_, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        ::FlushFileBuffers(pipe_);
      }
      ::CloseHandle(pipe_);
    });
  }
  // The thread uses pipe_ through this, so it must end before the members go.
  ~PipeServer() { thread_.join(); }
  bool ok() const { return pipe_ != INVALID_HANDLE_VALUE; }
  std::string name() const { return testing::Utf8String(name_); }

 private:
  std::wstring name_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  std::thread thread_;
};

TEST(PipeInput, NamedPipeIsReadToItsEnd) {
  TempFolder folder;
  // More than the pipe's buffer, so the reader needs several reads.
  std::string content(10000, '\0');
  // 251 does not divide 4096, so a lost or repeated buffer shows: byte 4096 is 4096 - 16 * 251 =
  // $50, not $00.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
  std::string expected = "\r\nx_XMapData:\r\n\r\n";
  for (std::size_t i = 0; i < content.size(); ++i) {
    char value[16];
    std::snprintf(value, sizeof value, "%s$%02X", i % 32 == 0 ? "  .db " : ",", static_cast<unsigned char>(content[i]));
    expected += value;
    // 10000 is 312 * 32 + 16, so the last line has 16 values and is ended by the second condition.
    if (i % 32 == 31 || i + 1 == content.size()) expected += "\r\n";
  }
  expected += "x_XMapData_end:";
  {
    PipeServer server(content);
    ASSERT_TRUE(server.ok());
    const testing::ProcessResult result =
        testing::RunCli({"bin2asm", server.name(), "out.asm", "--mode", "data", "--label", "x"}, folder.path());
    EXPECT_EQ(result.exit_status, 0) << result.err;
  }
  const std::string listing = ReadText(folder.File("out.asm"));
  EXPECT_EQ(listing.size(), expected.size());
  EXPECT_TRUE(listing == expected);
}

TEST(DeviceInput, IsRefusedNamingItBeforeAnyOutputChanges) {
  TempFolder folder;
  folder.Write("out.asm", "earlier listing");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"bin2asm", "NUL", "out.asm"}, std::vector<std::string>{"groups", "NUL", "out.bin"}}) {
    const testing::ProcessResult result = testing::RunCli(arguments, folder.path());
    EXPECT_EQ(result.exit_status, 1) << arguments[0];
    EXPECT_EQ(result.err, "plenthor-cli: NUL: Not a file or a pipe\n") << arguments[0];
  }
  // out.asm exists beforehand and out.bin does not, so the two commands show that a refusal
  // neither replaces nor creates an output.
  EXPECT_EQ(ReadText(folder.File("out.asm")), "earlier listing");
  EXPECT_FALSE(testing::Exists(folder.File("out.bin")));
}

}  // namespace
}  // namespace plenthor::cli
