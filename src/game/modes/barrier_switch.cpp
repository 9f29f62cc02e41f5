/*
 * Plays one path in two halves: opening runs it from the start and a timed routine pauses it
 * midway, and closing plays on from there.
 */
#include "game/modes/barrier_switch.hpp"

namespace {
constexpr const char* kPauseRoutine = "PauseHalfway";
}  // namespace

float BarrierSwitch::Duration() const {
  const engine::PathMover* p = Path.Get();
  return p ? p->Duration : 0.0f;
}

void BarrierSwitch::Open() {
  engine::PathMover* p = Path.Get();
  if (!p) return;
  _standingOpen = false;
  p->Rewind();
  p->Restart();
  p->Play();
  RestartCoroutine(kPauseRoutine, PauseHalfway());
}

engine::Routine BarrierSwitch::PauseHalfway() {
  // With a Duration of 6 s the pause comes after 3 s, and only then does the barrier count as
  // standing open.
  co_await engine::WaitSeconds{Duration() / 2.0};
  if (engine::PathMover* p = Path.Get()) p->Pause();
  _standingOpen = true;
}

void BarrierSwitch::Close() {
  // A pause still pending from Open would otherwise stop the barrier on its way down and mark it
  // open again.
  StopCoroutine(kPauseRoutine);
  _standingOpen = false;
  if (engine::PathMover* p = Path.Get()) p->Play();
}
