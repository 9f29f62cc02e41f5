#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sdk {

namespace detail {
/// One subscriber of an event; `Alive` goes false when it disconnects, so a raise in progress skips it.
template <typename... Args>
struct Slot {
  std::function<void(Args...)> Fn;
  bool Alive = true;
};
struct SlotOwner {
  virtual ~SlotOwner() = default;
  virtual void Remove(const void* slot) = 0;
};
}  // namespace detail

/// A subscription to an event; disconnects when destroyed (or on Disconnect), whichever of the two,
/// the event or the subscription, goes first.
class Connection {
public:
  Connection() = default;
  Connection(std::weak_ptr<detail::SlotOwner> owner, std::shared_ptr<void> slot, bool* alive)
      : _owner(std::move(owner)), _slot(std::move(slot)), _alive(alive) {}
  Connection(Connection&& o) noexcept { *this = std::move(o); }
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      _owner = std::move(o._owner);
      _slot = std::move(o._slot);
      _alive = o._alive;
      o._alive = nullptr;
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  /// Stops the handler from being called; harmless when already disconnected.
  void Disconnect() {
    if (_alive && _slot) *_alive = false;
    if (auto owner = _owner.lock(); owner && _slot) owner->Remove(_slot.get());
    _owner.reset();
    _slot.reset();
    _alive = nullptr;
  }
  bool Connected() const { return _slot && _alive && *_alive && !_owner.expired(); }

private:
  std::weak_ptr<detail::SlotOwner> _owner;
  std::shared_ptr<void> _slot;
  bool* _alive = nullptr;
};

/// A list of handlers raised together (the "action" of the game code and the callbacks of the services).
/// Handlers run in subscription order; one that disconnects during a raise is not called after it.
template <typename... Args>
class Event {
public:
  Event() : _state(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a handler; it stays until the returned connection is disconnected or destroyed.
  [[nodiscard]] Connection Subscribe(std::function<void(Args...)> fn) {
    auto slot = std::make_shared<detail::Slot<Args...>>();
    slot->Fn = std::move(fn);
    _state->Slots.push_back(slot);
    bool* alive = &slot->Alive;
    return Connection(_state, std::static_pointer_cast<void>(slot), alive);
  }
  /// Calls every live handler with the arguments; nothing happens when none is subscribed.
  void Invoke(Args... args) const {
    auto slots = _state->Slots;  // a handler may subscribe or disconnect others
    for (auto& s : slots)
      if (s->Alive) s->Fn(args...);
  }
  bool Empty() const {
    return std::none_of(_state->Slots.begin(), _state->Slots.end(), [](auto& s) { return s->Alive; });
  }
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(_state->Slots.begin(), _state->Slots.end(), [](auto& s) { return s->Alive; }));
  }
  /// Drops every handler (their connections read disconnected).
  void Clear() {
    for (auto& s : _state->Slots) s->Alive = false;
    _state->Slots.clear();
  }

private:
  struct State : detail::SlotOwner {
    std::vector<std::shared_ptr<detail::Slot<Args...>>> Slots;
    void Remove(const void* slot) override {
      std::erase_if(Slots, [&](auto& s) { return s.get() == slot; });
    }
  };
  std::shared_ptr<State> _state;
};

}  // namespace sdk
