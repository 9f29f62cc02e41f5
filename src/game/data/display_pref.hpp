#pragma once

/// The desktop window's settings, each under its own preference key.
class DisplayPref {
public:
  static constexpr const char* FullscreenKey = "display_fullscreen";
  static constexpr const char* VSyncKey = "display_vsync";

  /// The game fills the desktop (off: a window; a missing key reads off).
  static bool IsFullscreen();
  static void SetFullscreen(bool on);
  /// Swaps wait for the display's refresh (a missing key reads on).
  static bool IsVSyncOn();
  static void SetVSync(bool on);
};
