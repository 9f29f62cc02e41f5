#pragma once
#include "render/render_quality.hpp"

/// The desktop window's settings, each under its own preference key.
class DisplayPref {
public:
  static constexpr const char* FullscreenKey = "display_fullscreen";
  static constexpr const char* VSyncKey = "display_vsync";
  static constexpr const char* QualityKey = "display_quality";

  /// The game fills the desktop (off: a window; a missing key reads off).
  static bool IsFullscreen();
  static void SetFullscreen(bool on);
  /// Swaps wait for the display's refresh (a missing key reads on).
  static bool IsVSyncOn();
  static void SetVSync(bool on);
  /// The graphics quality, 0 low or 1 high (a missing key reads what the renderer suggests).
  static render::Quality Quality();
  /// Stores `q` and draws the running game at it from the next frame.
  static void SetQuality(render::Quality q);
  /// Hands the stored quality to the running game's renderer (each new engine starts at Low).
  static void ApplyQuality();
};
