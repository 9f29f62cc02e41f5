#pragma once
#include <string>

namespace engine {

/// An advisory lock on a file of the data folder that one running copy of the game holds for
/// its whole life, so a second copy on the same folder can tell and stop before it plays on a
/// store it cannot write. The operating system drops it when the process ends, even by kill.
class InstanceLock {
public:
  /// What trying to take the lock found.
  enum class State { Held, HeldByAnother, Unavailable };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  /// Takes the lock on `path` without waiting. Unavailable (with `error`) when the file cannot be
  /// made, as in a read-only folder: nothing can be written there by either copy then.
  State Acquire(const std::string& path, std::string& error);

private:
  int _fd = -1;
};

}  // namespace engine
