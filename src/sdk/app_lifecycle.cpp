#include "sdk/app_lifecycle.hpp"

namespace sdk {

void AppLifecycle::OnApplicationFocus(bool hasFocus) { Set(hasFocus ? AppState::Foreground : AppState::Background); }

void AppLifecycle::OnApplicationPause(bool paused) { Set(paused ? AppState::Background : AppState::Foreground); }

void AppLifecycle::Set(AppState state) {
  // A minimised window also loses the focus: both notifications describe one change.
  if (state == _state) return;
  _state = state;
  AppStateChanged.Invoke(state);
}

}  // namespace sdk
