#include "sdk/task_queue.hpp"

namespace sdk {

void TaskQueue::Post(std::function<void()> fn, double realSeconds, int minFrames) {
  _tasks.push_back({std::move(fn), realSeconds, minFrames});
}

void TaskQueue::Tick(double realSeconds) {
  std::vector<Task> due;
  std::vector<Task> waiting;
  for (auto& t : _tasks) {
    t.SecondsLeft -= realSeconds;
    --t.FramesLeft;
    // A small tolerance so that 30 frames of 1/60 s meet a 0.5 s delay.
    (t.SecondsLeft <= 1e-9 && t.FramesLeft <= 0 ? due : waiting).push_back(std::move(t));
  }
  _tasks = std::move(waiting);
  for (auto& t : due) t.Fn();
}

}  // namespace sdk
