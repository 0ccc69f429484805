// fork/exec with standard output and error sent to files, read back after the child ends; the child
// may be left running while the test acts on it.
#include "tests/support/process.hpp"
#include "tests/support/background_process_posix.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

namespace {

// A pipe already holding `content` and closed for writing, so the child reads it to its end.
int FilledPipe(const std::string& content) {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
  if (!content.empty() && ::write(ends[1], content.data(), content.size()) != static_cast<ssize_t>(content.size())) {
    throw std::runtime_error("pipe write failed");
  }
  ::close(ends[1]);
  return ends[0];
}

// The writing end of a pipe whose reading end is already closed.
int ReaderlessPipe() {
  int ends[2];
  if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
  ::close(ends[0]);
  return ends[1];
}

}  // namespace

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::filesystem::path& working_folder, const ProcessStreams& streams)
    : streams_output_closed_(streams.output_closed) {
  const std::string out_file = capture_.File("out");
  const std::string err_file = capture_.File("err");

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const int piped_in = streams.input_is_pipe ? FilledPipe(streams.input) : -1;
  const int closed_out = streams.output_closed ? ReaderlessPipe() : -1;
  child_ = ::fork();
  if (child_ < 0) throw std::runtime_error("fork failed");
  if (child_ == 0) {
    const int out = closed_out >= 0 ? closed_out : ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = piped_in >= 0 ? piped_in : ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || ::chdir(working_folder.c_str()) != 0) ::_exit(127);
    // As a shell starts a command: signals ignored or blocked by whatever runs the tests (SIGPIPE,
    // SIGINT for a job in the background) must not carry over.
    for (const int signal_number : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) ::signal(signal_number, SIG_DFL);
    for (const int signal_number : streams.ignored_signals) ::signal(signal_number, SIG_IGN);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  if (piped_in >= 0) ::close(piped_in);
  if (closed_out >= 0) ::close(closed_out);
}

BackgroundProcess::~BackgroundProcess() {
  if (child_ <= 0) return;
  ::kill(child_, SIGKILL);
  int status = 0;
  ::waitpid(child_, &status, 0);
}

void BackgroundProcess::Signal(int signal_number) {
  if (child_ <= 0 || ::kill(child_, signal_number) != 0) throw std::runtime_error("kill failed");
}

ProcessResult BackgroundProcess::Wait() {
  int status = 0;
  if (child_ <= 0 || ::waitpid(child_, &status, 0) != child_) throw std::runtime_error("waitpid failed");
  child_ = -1;
  ProcessResult result;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (!streams_output_closed_) result.out = ReadText(capture_.File("out"));
  result.err = ReadText(capture_.File("err"));
  return result;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::steady_clock::duration limit) {
  const auto give_up = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    // A short pause between checks keeps the loop off a core the other process needs.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder, const ProcessStreams& streams) {
  return BackgroundProcess(program, arguments, working_folder, streams).Wait();
}

std::string CliPath() {
  // Every program of the build lands in one folder, so the CLI sits beside this test program.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / PLENTHOR_CLI_NAME).string();
}

ProcessResult RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& working_folder,
                     const ProcessStreams& streams) {
  return RunProcess(CliPath(), arguments, working_folder, streams);
}

}  // namespace plenthor::testing
