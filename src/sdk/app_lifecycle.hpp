#pragma once
#include "sdk/event.hpp"

namespace sdk {

/// Whether the game is in front of the player.
enum class AppState { Foreground, Background };

/// The platform's app-state notifications. The app calls OnApplicationFocus / OnApplicationPause from its
/// window events; a change between foreground and background raises AppStateChanged once.
class AppLifecycle {
public:
  /// The window gained (true) or lost (false) the input focus.
  void OnApplicationFocus(bool hasFocus);
  /// The window was minimised (true) or restored (false).
  void OnApplicationPause(bool paused);
  AppState State() const { return _state; }
  /// Raised on each change, on the thread of the notification (the main thread on the desktop).
  Event<AppState> AppStateChanged;

private:
  void Set(AppState state);
  AppState _state = AppState::Foreground;
};

}  // namespace sdk
