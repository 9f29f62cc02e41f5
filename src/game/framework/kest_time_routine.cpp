/*
 * Counts down by suspending between calls: a start of 2 reports 1, 0 and -1, and a start of 0
 * reports only -1.
 */
#include "game/framework/kest_time_routine.hpp"

namespace Toval {

engine::Routine KestTimeRoutine::Run(int time, std::function<void(int)> callback) {
  co_await engine::WaitSeconds{1.0};
  while (true) {
    time -= 1;
    if (callback) callback(time);
    if (time < 0) break;
    co_await engine::WaitSeconds{1.0};
  }
}

}  // namespace Toval
