#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

/// A list of callbacks a widget invokes (a button's onClick, a slider's onValueChanged).
template <typename... Args>
class UiEvent {
public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = int;

  /// Adds a callback; the id removes it again.
  ListenerId AddListener(Listener fn) {
    _listeners.emplace_back(_nextId, std::move(fn));
    return _nextId++;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(_listeners, [id](auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t ListenerCount() const { return _listeners.size(); }

  /// Calls every callback in the order added; callbacks may add or remove listeners meanwhile.
  void Invoke(Args... args) const {
    const auto copy = _listeners;
    for (auto& [id, fn] : copy)
      if (fn) fn(args...);
  }

private:
  std::vector<std::pair<ListenerId, Listener>> _listeners;
  ListenerId _nextId = 1;
};

}  // namespace engine::ui
