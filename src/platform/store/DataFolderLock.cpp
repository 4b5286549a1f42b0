#include "platform/store/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace rwd {

DataFolderLock::~DataFolderLock() {
#if defined(__unix__) || defined(__EMSCRIPTEN__)
  // The file stays: removing it would let a third copy lock a new file while a second one
  // still waits on the old.
  if (fd_ >= 0) ::close(fd_);
#endif
}

DataFolderLock::Result DataFolderLock::acquire(const std::string& dataDir, std::unique_ptr<DataFolderLock>& out,
                                               std::string& message) {
  out.reset();
  message.clear();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
#if defined(__unix__) || defined(__EMSCRIPTEN__)
  const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
  // Never a link's target, and never a FIFO's wait.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    message = "cannot open \"" + path + "\": " + std::strerror(errno);
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      char buf[32] = {};
      const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
      std::string pid;
      for (ssize_t i = 0; i < n && buf[i] >= '0' && buf[i] <= '9'; ++i) pid += buf[i];
      ::close(fd);
      message = "the data folder \"" + dataDir + "\" is in use by another copy of the game" +
                (pid.empty() ? std::string() : " (process " + pid + ")") +
                "; close that one first, or start this one with --data-dir and another folder";
      return Result::InUse;
    }
    ::close(fd);
    message = "cannot lock \"" + path + "\": " + std::strerror(err);
    return Result::Unavailable;
  }
  const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // Held all the same: the number is only for the other copy's message.
  }
  out.reset(new DataFolderLock(fd));
  return Result::Held;
#else
  out.reset(new DataFolderLock(-1));
  return Result::Held;
#endif
}

}  // namespace rwd
