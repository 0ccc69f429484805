// fork/exec with standard output and error sent to files, read back after the child ends.
#include "tests/support/process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>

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

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder, const ProcessStreams& streams) {
  TempFolder capture;
  const std::string out_file = capture.File("out");
  const std::string err_file = capture.File("err");

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const int piped_in = streams.input_is_pipe ? FilledPipe(streams.input) : -1;
  const int closed_out = streams.output_closed ? ReaderlessPipe() : -1;
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = closed_out >= 0 ? closed_out : ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = piped_in >= 0 ? piped_in : ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || ::chdir(working_folder.c_str()) != 0) ::_exit(127);
    // As a shell starts a command: a SIGPIPE ignored by whatever runs the tests must not carry over.
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  if (piped_in >= 0) ::close(piped_in);
  if (closed_out >= 0) ::close(closed_out);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");

  ProcessResult result;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (!streams.output_closed) result.out = ReadText(out_file);
  result.err = ReadText(err_file);
  return result;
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
