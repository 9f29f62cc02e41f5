#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_time.hpp"

namespace engine {

struct RoutineState;

/// A timed routine: a C++20 coroutine run by the engine's frame loop, owned by a component.
/// Inside, `co_await WaitSeconds{1.5}`, `co_await NextFrame{}`, `co_await WaitUntil{pred}`,
/// or `co_await OtherRoutine()` to run another routine to its end.
class Routine {
public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : _h(h) {}
  Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(_h); }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    auto h = _h;
    _h = {};
    return h;
  }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !_h || _h.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

private:
  Handle _h;
};

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, GameTicks, RealSeconds, Frame, Predicate };
  Kind kind = Kind::None;
  Ticks untilTicks = 0;
  double untilReal = 0;
  std::int64_t afterFrame = 0;
  std::function<bool()> predicate;
  bool predicateWanted = true;
};

/// Identifies a started routine; stale ids are harmless.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const RoutineId&) const = default;
};

struct RoutineState {
  std::uint64_t id = 0;
  const void* owner = nullptr;
  std::string name;
  Routine::Handle root;
  std::coroutine_handle<> resumePoint;
  RoutineWait wait;
  bool done = false;
  bool stopped = false;
};

class Time;

/// Runs every started routine; each frame resumes those whose wait is over.
class RoutineScheduler {
public:
  explicit RoutineScheduler(const Time& time) : _time(time) {}
  ~RoutineScheduler();

  RoutineId Start(Routine routine, const void* owner, std::string name = {});
  void Stop(RoutineId id);
  void StopByName(const void* owner, const std::string& name);
  void StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(RoutineId id) const;
  bool IsRunning(const void* owner, const std::string& name) const;
  std::size_t Count() const;
  /// Resumes every routine whose wait is over (the frame's routine phase).
  void Tick();

  const Time& Clock() const { return _time; }
  static RoutineScheduler* Current();

private:
  void Resume(RoutineState& s);
  void Sweep();
  const Time& _time;
  std::vector<std::unique_ptr<RoutineState>> _states;
  std::uint64_t _nextId = 1;
  int _ticking = 0;
};

namespace detail {
template <typename F>
struct WaitAwaiter {
  F fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->resumePoint = h;
    fill(s->wait, *RoutineScheduler::Current());
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits that many seconds of scaled game time (a time scale of 0 holds it).
struct WaitSeconds {
  double seconds;
  auto operator co_await() const;
};
/// Waits that many seconds of real, unscaled time.
struct WaitRealSeconds {
  double seconds;
  auto operator co_await() const;
};
/// Waits for the next frame.
struct NextFrame {
  auto operator co_await() const;
};
/// Waits until the predicate reads true (checked once a frame).
struct WaitUntil {
  std::function<bool()> predicate;
  auto operator co_await() const;
};
/// Waits while the predicate reads true.
struct WaitWhile {
  std::function<bool()> predicate;
  auto operator co_await() const;
};

}  // namespace engine

#include "engine/routine_inl.hpp"
