/*
 * Changes the engine's global time scale for a while and then sets it back to 1. A delayed start
 * goes through Begin, an immediate one is applied directly, and both end in Resume.
 */
#include "game/flow/time_handle.hpp"

#include "engine/engine.hpp"

void TimeHandle::SlowMotion(float scale, float timeResume, float timeBegin) {
  if (timeBegin > 0) {
    StartCoroutine(Begin(scale, timeResume, timeBegin));
    return;
  }
  engine::Engine::Get().time().SetTimeScale(scale);
  StartCoroutine(Resume(timeResume));
}

engine::Routine TimeHandle::Begin(float scale, float timeResume, float timeBegin) {
  co_await engine::WaitSeconds{timeBegin};
  engine::Engine::Get().time().SetTimeScale(scale);
  StartCoroutine(Resume(timeResume));
}

engine::Routine TimeHandle::Resume(float timeResume) {
  co_await engine::WaitSeconds{timeResume};
  engine::Engine::Get().time().SetTimeScale(1.0f);
}
