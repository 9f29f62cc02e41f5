/*
 * Holds an flock on a descriptor kept open for the object's life; closing it in the destructor
 * releases the lock, and a repeated Acquire reports Held without reopening.
 */
#include "engine/instance_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

InstanceLock::~InstanceLock() {
  if (_fd >= 0) close(_fd);
}

InstanceLock::State InstanceLock::Acquire(const std::string& path, std::string& error) {
  if (_fd >= 0) return State::Held;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return State::Unavailable;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) return State::HeldByAnother;
    error = std::strerror(why);
    return State::Unavailable;
  }
  _fd = fd;
  return State::Held;
}

}  // namespace engine
