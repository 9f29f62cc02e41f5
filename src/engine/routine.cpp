/*
 * Runs coroutines from a frame loop: Start moves a coroutine into a heap-held state and runs it to
 * its first wait, and Tick resumes those whose wait is over. A suspended routine records where to
 * re-enter in resumePoint, so a nested one continues at its innermost level. Stopping sets a flag,
 * and Sweep destroys the frames later, because a routine may stop itself while its own frame is
 * executing.
 */
#include "engine/routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/log.hpp"

namespace engine {
namespace {
// The scheduler whose routine is executing right now; wait awaiters reach the clock through it.
RoutineScheduler* g_current = nullptr;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  // A nested routine hands control straight to its parent, which becomes the point to resume
  // again. A root has no continuation, so it marks the state done and returns to Resume.
  if (p.continuation) {
    p.state->resumePoint = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed with an unknown exception");
  }
  if (state) state->stopped = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  auto& child = _h.promise();
  child.state = parent.promise().state;
  child.continuation = parent;
  // The child shares the parent's state, so waits inside it land where Tick looks. Returning its
  // handle starts it at once.
  child.state->resumePoint = _h;
  return _h;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& s : _states)
    if (s->root) s->root.destroy();
  if (g_current == this) g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }

RoutineId RoutineScheduler::Start(Routine routine, const void* owner, std::string name) {
  if (!routine.Valid()) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = _nextId++;
  state->owner = owner;
  state->name = std::move(name);
  state->root = routine.Release();
  state->root.promise().state = state.get();
  state->resumePoint = state->root;
  // Stays valid when _states reallocates, since the vector holds pointers.
  RoutineState& s = *state;
  _states.push_back(std::move(state));
  // Copied now because Sweep destroys the state of a routine that ends without waiting.
  const RoutineId id{s.id};
  Resume(s);  // runs to its first wait, as a started routine does
  if (!_ticking) Sweep();
  return id;
}

void RoutineScheduler::Resume(RoutineState& s) {
  // Restored afterwards, as a running routine may start another one.
  RoutineScheduler* previous = g_current;
  g_current = this;
  ++_ticking;
  s.wait = {};
  auto point = s.resumePoint;
  point.resume();
  --_ticking;
  g_current = previous;
}

void RoutineScheduler::Stop(RoutineId id) {
  // Ids count up from 1, so a default id of 0 matches nothing.
  for (auto& s : _states)
    if (s->id == id.value) s->stopped = true;
  if (!_ticking) Sweep();
}

void RoutineScheduler::StopByName(const void* owner, const std::string& name) {
  for (auto& s : _states)
    if (s->owner == owner && s->name == name) s->stopped = true;
  if (!_ticking) Sweep();
}

void RoutineScheduler::StopAll(const void* owner) {
  for (auto& s : _states)
    if (s->owner == owner) s->stopped = true;
  if (!_ticking) Sweep();
}

void RoutineScheduler::StopEverything() {
  for (auto& s : _states) s->stopped = true;
  if (!_ticking) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(_states.begin(), _states.end(),
                     [&](auto& s) { return s->id == id.value && !s->done && !s->stopped; });
}

bool RoutineScheduler::IsRunning(const void* owner, const std::string& name) const {
  return std::any_of(_states.begin(), _states.end(), [&](auto& s) {
    return s->owner == owner && s->name == name && !s->done && !s->stopped;
  });
}

std::size_t RoutineScheduler::Count() const {
  return std::count_if(_states.begin(), _states.end(), [](auto& s) { return !s->done && !s->stopped; });
}

void RoutineScheduler::Tick() {
  const Ticks now = _time.GameTicks();
  const double real = _time.RealSeconds();
  const auto frame = _time.FrameCount();
  ++_ticking;
  // Routines started during this tick are appended and wait for a later frame.
  const std::size_t n = _states.size();
  // Indexed, because a resumed routine can append to _states and invalidate iterators.
  for (std::size_t i = 0; i < n; ++i) {
    RoutineState& s = *_states[i];
    if (s.done || s.stopped) continue;
    const RoutineWait& w = s.wait;
    // A wait begun in frame 10 is not looked at before frame 11, even for zero seconds.
    if (w.afterFrame >= frame) continue;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::Frame: ready = true; break;
      case RoutineWait::Kind::GameTicks: ready = now >= w.untilTicks; break;
      case RoutineWait::Kind::RealSeconds: ready = real >= w.untilReal; break;
      // An empty predicate reads false: WaitUntil then never ends, while WaitWhile ends on the
      // next frame.
      case RoutineWait::Kind::Predicate: ready = (w.predicate && w.predicate()) == w.predicateWanted; break;
    }
    if (ready) Resume(s);
  }
  --_ticking;
  Sweep();
}

void RoutineScheduler::Sweep() {
  auto it = std::remove_if(_states.begin(), _states.end(), [](const std::unique_ptr<RoutineState>& s) {
    if (!(s->done || s->stopped)) return false;
    // Destroying the root also destroys the Routine objects in its frame, and with them any nested
    // frames.
    if (s->root) s->root.destroy();
    return true;
  });
  _states.erase(it, _states.end());
}

}  // namespace engine
