/*
 * Turns each wait type into an awaiter whose fill function writes the wait into the routine's
 * state at the moment it suspends. Deadlines therefore count from the suspension, not from when
 * the wait object was made. Resetting the whole wait first drops any earlier deadline or
 * predicate.
 */
#pragma once
// Awaiter bodies of the routine waits; included by routine.hpp only.
#include "engine/game_time.hpp"

namespace engine {

inline auto WaitSeconds::operator co_await() const {
  const double s = seconds;
  auto fill = [s](RoutineWait& w, RoutineScheduler& sch) {
    w = {};
    w.kind = RoutineWait::Kind::GameTicks;
    w.untilTicks = sch.Clock().GameTicks() + SecondsToTicks(s);
    w.afterFrame = sch.Clock().FrameCount();
  };
  return detail::WaitAwaiter<decltype(fill)>{fill};
}

inline auto WaitRealSeconds::operator co_await() const {
  const double s = seconds;
  auto fill = [s](RoutineWait& w, RoutineScheduler& sch) {
    w = {};
    w.kind = RoutineWait::Kind::RealSeconds;
    // The tiny slack lets a frame that lands on the deadline count despite floating-point
    // rounding.
    w.untilReal = sch.Clock().RealSeconds() + s - 1e-9;
    w.afterFrame = sch.Clock().FrameCount();
  };
  return detail::WaitAwaiter<decltype(fill)>{fill};
}

inline auto NextFrame::operator co_await() const {
  auto fill = [](RoutineWait& w, RoutineScheduler& sch) {
    w = {};
    w.kind = RoutineWait::Kind::Frame;
    // Suspended in frame 7, the routine resumes in frame 8 at the earliest.
    w.afterFrame = sch.Clock().FrameCount();
  };
  return detail::WaitAwaiter<decltype(fill)>{fill};
}

inline auto WaitUntil::operator co_await() const {
  auto p = predicate;
  auto fill = [p](RoutineWait& w, RoutineScheduler& sch) {
    w = {};
    w.kind = RoutineWait::Kind::Predicate;
    // The state keeps its own copy of the function, but whatever it captured by reference must
    // outlive the wait.
    w.predicate = p;
    w.predicateWanted = true;
    w.afterFrame = sch.Clock().FrameCount();
  };
  return detail::WaitAwaiter<decltype(fill)>{fill};
}

inline auto WaitWhile::operator co_await() const {
  auto p = predicate;
  auto fill = [p](RoutineWait& w, RoutineScheduler& sch) {
    w = {};
    w.kind = RoutineWait::Kind::Predicate;
    w.predicate = p;
    w.predicateWanted = false;
    w.afterFrame = sch.Clock().FrameCount();
  };
  return detail::WaitAwaiter<decltype(fill)>{fill};
}

}  // namespace engine
