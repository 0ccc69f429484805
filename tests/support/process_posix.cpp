// fork/exec with standard output and error sent to files, read back after the child ends.
#include "tests/support/process.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/support/temp_folder.hpp"

namespace plenthor::testing {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& working_folder) {
  TempFolder capture;
  const std::string out_file = capture.File("out");
  const std::string err_file = capture.File("err");

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int in = ::open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || ::chdir(working_folder.c_str()) != 0) ::_exit(127);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");

  ProcessResult result;
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.out = ReadText(out_file);
  result.err = ReadText(err_file);
  return result;
}

ProcessResult RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& working_folder) {
  // Every program of the build lands in one folder, so the CLI sits beside this test program.
  const std::filesystem::path beside = std::filesystem::read_symlink("/proc/self/exe").parent_path() / PLENTHOR_CLI_NAME;
  return RunProcess(beside.string(), arguments, working_folder);
}

}  // namespace plenthor::testing
