/*
 * Delays a single call by suspending a coroutine; an empty callback is skipped.
 */
#include "game/framework/coroutine_helper.hpp"

engine::Routine CoroutineHelper::Run(double time, std::function<void()> callback) {
  co_await engine::WaitSeconds{time};
  if (callback) callback();
}
