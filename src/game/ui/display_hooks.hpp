#pragma once
#include <functional>

#include "engine/per_engine.hpp"

/// What the settings change in the desktop window, one set per running game; the windowed app
/// installs them, and without a window (headless, offscreen) the settings are only stored.
struct DisplayHooks : engine::PerEngine<DisplayHooks> {
  /// Fills the desktop (true) or goes back to a window.
  std::function<void(bool)> SetFullscreen;
  /// Swaps wait for the display's refresh (true) or not.
  std::function<void(bool)> SetVSync;
};
