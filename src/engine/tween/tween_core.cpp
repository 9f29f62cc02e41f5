/*
 * Turns elapsed ticks into calls of the virtual Apply and fires the callbacks that go with them.
 * Frame time enters through Advance, which spends the delay, starts the tween and passes the rest
 * to MoveTo; a sequence enters through PlaceInSequence instead. The loop index and the time within
 * a loop are derived from Position. Callbacks may kill or move the tween, so MoveTo checks its
 * state again after running them.
 */
#include "engine/tween/tween_core.hpp"

#include "engine/component.hpp"
#include "engine/game_object.hpp"

#include <algorithm>

namespace engine::detail {
namespace {
// A frame that spans more loops than this (a loop far shorter than a frame) skips the extra
// loops instead of replaying each of them.
constexpr Ticks kMaxLoopsPerStep = 64;
}  // namespace

bool TweenCore::TargetGone() const {
  if (!HasTarget) return false;
  if (auto o = TargetObject.lock()) return o->IsDestroyed();
  if (auto c = TargetComponent.lock()) return c->IsDestroyed();
  return true;
}

Ticks TweenCore::FullDuration() const {
  if (Duration <= 0) return 0;
  return Loops < 0 ? -1 : Duration * std::max(Loops, 1);
}

int TweenCore::CompletedLoops() const {
  if (Duration <= 0) return Completed ? 1 : 0;
  return static_cast<int>(Position / Duration);
}

float TweenCore::EasedFraction(double t) const {
  if (Curve && !Curve->Empty()) {
    const float start = Curve->StartTime(), end = Curve->EndTime();
    return Curve->Evaluate(start + static_cast<float>(t) * (end - start));
  }
  return EaseValue(EaseType, static_cast<float>(t), EaseShape);
}

void TweenCore::EnsureStarted() {
  if (Started) return;
  Started = true;
  Startup();
}

Ticks TweenCore::LocalFor(Ticks local, Ticks loop) const {
  return Loop == LoopType::Yoyo && loop % 2 == 1 ? Duration - local : local;
}

void TweenCore::ApplyAt(Ticks position, ApplyMode mode) {
  if (Duration <= 0) {
    Apply(0, 0, mode);
    return;
  }
  // A position on a loop boundary shows the end of the loop before it.
  Ticks loop = position / Duration;
  Ticks local = position % Duration;
  // With a Duration of 100, position 200 divides into loop 2 at 0 and becomes loop 1 at 100; on a
  // yoyo tween LocalFor then turns that into 0.
  if (local == 0 && position > 0) {
    --loop;
    local = Duration;
  }
  Apply(LocalFor(local, loop), static_cast<int>(loop), mode);
}

void TweenCore::Advance(Ticks dt) {
  if (Killed || !Playing || Completed) return;
  if (DelayElapsed < Delay) {
    DelayElapsed += dt;
    if (DelayElapsed < Delay) return;
    // Time beyond the delay is kept for playing: with a Delay of 10, 8 elapsed and a dt of 5, the
    // tween moves on by 3.
    dt = DelayElapsed - Delay;
    DelayElapsed = Delay;
  }
  EnsureStarted();
  if (!StartFired) {
    StartFired = true;
    Invoke(OnStart);
    if (Killed || !Playing) return;
  }
  MoveTo(Position + dt, true);
}

void TweenCore::MoveTo(Ticks target, bool playback) {
  const Ticks full = FullDuration();
  target = std::max<Ticks>(target, 0);
  if (full >= 0) target = std::min(target, full);
  const Ticks old = Position;
  int steps = 0;
  if (Duration <= 0) {
    Position = 0;
    Apply(0, 0, playback ? ApplyMode::Playback : ApplyMode::Jump);
    steps = playback && !Completed ? 1 : 0;
  } else if (playback && target > old) {
    Ticks p = old;
    // With a Duration of 10, going from 0 to 1000 skips 99 loops and plays the last from 990;
    // skipped loops still count in steps, so OnStepComplete can run 100 times.
    if ((target - p) / Duration > kMaxLoopsPerStep) {
      const Ticks skip = (target - p) / Duration - 1;
      p += skip * Duration;
      steps += static_cast<int>(skip);
    }
    while (p < target) {
      const Ticks loop = p / Duration;
      // A step that begins on a boundary last showed the previous loop's end, so the new loop's
      // start is applied before moving on.
      if (p > 0 && p % Duration == 0) {
        Position = p;
        Apply(LocalFor(0, loop), static_cast<int>(loop), ApplyMode::LoopStart);
      }
      const Ticks loopEnd = (loop + 1) * Duration;
      const Ticks segmentEnd = std::min(loopEnd, target);
      Position = segmentEnd;
      Apply(LocalFor(segmentEnd - loop * Duration, loop), static_cast<int>(loop), ApplyMode::Playback);
      if (Killed) return;
      if (segmentEnd == loopEnd) ++steps;
      p = segmentEnd;
    }
  } else {
    Position = target;
    ApplyAt(target, playback ? ApplyMode::Playback : ApplyMode::Jump);
  }
  if (Killed) return;

  const bool atEnd = full >= 0 && Position >= full;
  // A jump sets or clears Completed without firing anything, so jumping back from the end lets the
  // tween complete again.
  if (!playback) {
    Completed = atEnd;
    return;
  }
  // A callback that rewinds, moves or kills the tween overrides the completion below.
  const Ticks reached = Position;
  Invoke(OnUpdate);
  for (int i = 0; i < steps && !Killed; ++i) Invoke(OnStepComplete);
  if (Killed || Position != reached) return;
  if (!atEnd) {
    Completed = false;
    return;
  }
  if (Completed) return;
  Completed = true;
  Invoke(OnComplete);
  // A nested tween stays alive so that its sequence can place it again.
  if (!Killed && Completed && AutoKill && !Nested) KillNow(true);
}

void TweenCore::PlaceInSequence(Ticks u, bool playback) {
  if (Killed) return;
  if (TargetGone()) {
    KillNow(false);
    return;
  }
  const Ticks v = u - Delay;
  if (v < 0) {
    // Before its slot: show the start again if it had begun.
    if (Started && (Position > 0 || Completed)) {
      Position = 0;
      Completed = false;
      ApplyAt(0, ApplyMode::Jump);
    }
    return;
  }
  if (!Started) {
    EnsureStarted();
    ApplyAt(0, ApplyMode::Jump);
  }
  if (playback && !StartFired) {
    StartFired = true;
    Invoke(OnStart);
  }
  const Ticks full = FullDuration();
  const Ticks clamped = full >= 0 ? std::min(v, full) : v;
  // An item resting at its end gets the same clamped time each frame; returning here keeps
  // OnUpdate from repeating.
  if (playback && clamped == Position) return;
  MoveTo(clamped, playback);
}

void TweenCore::CompleteNow() {
  if (Killed || Completed) return;
  EnsureStarted();
  DelayElapsed = Delay;
  Ticks end = FullDuration();
  // Position 250 with a Duration of 100 ends at 300. A zero Duration has a full length of 0, so it
  // never reaches this division.
  if (end < 0) end = (Position / Duration + 1) * Duration;  // looping forever: the end of this loop
  Position = end;
  ApplyAt(end, ApplyMode::Jump);
  if (Killed) return;
  Completed = true;
  Invoke(OnComplete);
  if (!Killed && Completed && AutoKill && !Nested) KillNow(true);
}

void TweenCore::KillNow(bool fireOnKill) {
  if (Killed) return;
  // Set before any callback runs, so a kill requested from inside OnKilled or OnKill returns at
  // once.
  Killed = true;
  Playing = false;
  OnKilled();
  if (fireOnKill) Invoke(OnKill);
}

void TweenCore::RewindNow(bool includeDelay) {
  if (Killed) return;
  Playing = false;
  Completed = false;
  if (includeDelay) DelayElapsed = 0;
  Position = 0;
  // StartFired is left as it was, so replaying does not call OnStart a second time.
  if (Started) ApplyAt(0, ApplyMode::Jump);
}

void TweenCore::GotoNow(Ticks position, bool andPlay) {
  if (Killed) return;
  EnsureStarted();
  DelayElapsed = Delay;
  MoveTo(position, false);
  Playing = andPlay && !Completed;
}

}  // namespace engine::detail
