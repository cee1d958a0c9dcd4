// A FIFO and a socket for the tests of names that do not name files, and a watch over a FIFO:
// once `graceMs` have passed, a reader blocked opening it is let go (its write end is opened and
// closed at once) and counted, so a program that would wait on it for ever fails the test
// instead of hanging.
#pragma once
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

inline void makeFifo(const std::string& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
}

// A socket bound at `path`, which stays there once the socket is closed.
inline void makeSocket(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) throw std::runtime_error("too long for a socket: " + path);
  path.copy(addr.sun_path, path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
  if (fd >= 0) ::close(fd);
  if (!bound) throw std::runtime_error("bind " + path);
}

class FifoWatch {
 public:
  explicit FifoWatch(std::string path, int graceMs = 1000)
      : path_(std::move(path)), watcher_([this, graceMs] { watch(graceMs); }) {}
  ~FifoWatch() {
    stop_ = true;
    watcher_.join();
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  // True when something was still waiting on the FIFO after the grace time.
  bool readerWasBlocked() const { return blocked_; }

 private:
  void watch(int graceMs) {
    const auto start = std::chrono::steady_clock::now();
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(graceMs)) continue;
      // Opening the write end without waiting succeeds only while a reader has it open.
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        blocked_ = true;
        ::close(fd);
      }
    }
  }

  std::string path_;
  std::atomic<bool> stop_{false}, blocked_{false};
  std::thread watcher_;
};

}  // namespace testsupport
