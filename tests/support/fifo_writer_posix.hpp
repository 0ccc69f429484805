// Writes to a FIFO in pieces that its reader must take one read at a time, the way a slow writer
// (a pipeline still computing) delivers its bytes, and then closes it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace plenthor::testing {

class FifoWriter {
 public:
  // Starts writing at once; the FIFO must exist. Each piece is written only after the reader has
  // taken every byte of the one before, so a reader sees at least one read per piece.
  FifoWriter(std::string fifo, std::vector<std::string> pieces)
      : thread_([this, fifo = std::move(fifo), pieces = std::move(pieces)] { Run(fifo, pieces); }) {}
  ~FifoWriter() { Join(); }
  FifoWriter(const FifoWriter&) = delete;
  FifoWriter& operator=(const FifoWriter&) = delete;

  // Waits until the writer has finished; then error() says what went wrong, empty when nothing did.
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  const std::string& error() const { return error_; }
  // How many pieces the reader took whole before the next was written.
  std::size_t pieces_taken() const { return pieces_taken_; }

 private:
  static constexpr std::chrono::seconds kPatience{20};

  // Polls `done` until it holds or the patience runs out: a reader that never comes fails the test
  // instead of hanging it.
  template <typename Condition>
  static bool WaitFor(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  void Run(const std::string& fifo, const std::vector<std::string>& pieces) {
    // A reader that stops early must make the write fail with EPIPE, not end the test program.
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);

    int fd = -1;
    // Without O_NONBLOCK the open would wait for a reader for ever; with it, it fails until one comes.
    if (!WaitFor([&] { return (fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0 || errno != ENXIO; }) ||
        fd < 0) {
      error_ = "no reader opened " + fifo;
      return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    for (const std::string& piece : pieces) {
      for (std::size_t written = 0; written < piece.size();) {
        const ssize_t put = ::write(fd, piece.data() + written, piece.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
          error_ = "the reader went away after " + std::to_string(pieces_taken_) + " piece(s)";
          ::close(fd);
          return;
        }
        written += static_cast<std::size_t>(put);
      }
      // FIONREAD on either end counts the bytes in the pipe: none once the reader has taken them. A
      // reader that closed its end leaves them there, and the writing end reports an error.
      int unread = 0;
      bool reader_gone = false;
      WaitFor([&] {
        pollfd writer{fd, POLLOUT, 0};
        reader_gone = ::poll(&writer, 1, 0) > 0 && (writer.revents & POLLERR) != 0;
        return ::ioctl(fd, FIONREAD, &unread) != 0 || unread == 0 || reader_gone;
      });
      if (unread != 0) {
        error_ = "the reader did not take piece " + std::to_string(pieces_taken_ + 1);
        ::close(fd);
        return;
      }
      ++pieces_taken_;
    }
    ::close(fd);
  }

  std::string error_;
  std::size_t pieces_taken_ = 0;
  std::thread thread_;
};

}  // namespace plenthor::testing
