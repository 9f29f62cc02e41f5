#pragma once
#include <functional>
#include <vector>

namespace sdk {

/// Work the local services deliver later on the main thread: after some real seconds and at least some frames.
class TaskQueue {
public:
  /// Runs `fn` once `realSeconds` of real time and at least `minFrames` frames have passed.
  void Post(std::function<void()> fn, double realSeconds = 0, int minFrames = 1);
  /// Called once a frame with the real seconds of the frame; runs what is due, in posting order.
  /// Work posted while it runs waits for a later frame.
  void Tick(double realSeconds);
  void Clear() { _tasks.clear(); }
  std::size_t Pending() const { return _tasks.size(); }

private:
  struct Task {
    std::function<void()> Fn;
    double SecondsLeft;
    int FramesLeft;
  };
  std::vector<Task> _tasks;
};

}  // namespace sdk
