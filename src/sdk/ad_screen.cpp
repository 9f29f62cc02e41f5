/*
 * Runs the one full-screen ad and places the on-screen views. Show stores the overlay with its
 * listener and stops game time, Tick counts down in real seconds and reports when the ad has been
 * watched, and Close removes it, restores the time scale and calls OnClosed.
 */
#include "sdk/ad_screen.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace sdk {

ViewFrame AdViewFrameIn(AdFormat format, AdViewPosition position, float w, float h) {
  // The smaller ratio sets the scale: a 960 by 1080 window gives 0.5, hence a 364 by 50 banner at
  // X 298, with Y 1030 when anchored at the bottom.
  const float s = std::min(w / 1920.0f, h / 1080.0f);
  const bool banner = format != AdFormat::MRec;
  const float vw = (banner ? 728.0f : 600.0f) * s, vh = (banner ? 100.0f : 500.0f) * s, margin = 40.0f * s;
  ViewFrame f{(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
  switch (position) {
    case AdViewPosition::BottomCenter: f.Y = h - vh; break;
    case AdViewPosition::TopCenter: f.Y = 0; break;
    case AdViewPosition::CenterLeft: f.X = margin; break;
    case AdViewPosition::CenterRight: f.X = w - margin - vw; break;
    case AdViewPosition::Center: break;
  }
  return f;
}

double FullScreenOverlay::SecondsLeft() const { return std::max(0.0, Duration - Elapsed); }

bool FullScreenOverlay::CanClose() const {
  // The 1e-9 absorbs rounding from summed frame times. The last test lets an ad close at its end
  // even when CloseAfter is longer, for example a Duration of 5 with a CloseAfter of 8.
  return Format == AdFormat::Rewarded || Elapsed + 1e-9 >= CloseAfter || SecondsLeft() <= 0;
}

bool AdScreen::Show(FullScreenOverlay overlay, Listener listener) {
  if (_fullScreen) return false;
  _fullScreen = std::move(overlay);
  _listener = std::move(listener);
  if (engine::Engine::Exists()) {
    auto& time = engine::Engine::Get().time();
    _savedTimeScale = time.TimeScale();
    time.SetTimeScale(0);
  }
  return true;
}

bool AdScreen::Close(bool force) {
  if (!_fullScreen || !(force || _fullScreen->CanClose())) return false;
  _fullScreen.reset();
  // Whoever changed the scale while the ad was up (the consent form, a pause) keeps their value.
  if (engine::Engine::Exists()) {
    auto& time = engine::Engine::Get().time();
    if (time.TimeScale() == 0) time.SetTimeScale(_savedTimeScale);
  }
  // The listener is moved out after the overlay is gone, so OnClosed can call Show for a next ad
  // without its own function being overwritten while it runs.
  auto listener = std::move(_listener);
  _listener = {};
  if (listener.OnClosed) listener.OnClosed();
  return true;
}

void AdScreen::Tick(double realSeconds) {
  if (!_fullScreen) return;
  // Only the tick that crosses the end calls OnWatched; later ticks find no seconds left.
  const bool wasRunning = _fullScreen->SecondsLeft() > 0;
  _fullScreen->Elapsed += realSeconds;
  if (wasRunning && _fullScreen->SecondsLeft() <= 1e-9) {
    _fullScreen->Elapsed = _fullScreen->Duration;
    if (_fullScreen->Format == AdFormat::Rewarded) _fullScreen->RewardEarned = true;
    if (_listener.OnWatched) _listener.OnWatched();
  }
}

engine::Json AdScreen::ToJson() const {
  engine::Json j = engine::Json::object();
  if (_fullScreen) {
    j["showing"] = FormatKey(_fullScreen->Format);
    j["placement"] = _fullScreen->Placement;
    j["headline"] = _fullScreen->Headline;
    j["seconds_left"] = _fullScreen->SecondsLeft();
    j["can_close"] = _fullScreen->CanClose();
    j["reward_earned"] = _fullScreen->RewardEarned;
  } else {
    j["showing"] = nullptr;
  }
  j["banner"] = Banner.OnScreen();
  j["rectangle"] = MRec.OnScreen();
  return j;
}

}  // namespace sdk
