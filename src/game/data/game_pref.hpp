#pragma once

/// One-time flags and daily counters of the menus, each under its own preference key.
class GamePref {
public:
  static constexpr const char* CameraHandTutKey = "cam_hand_tut";
  static constexpr const char* SpinFreeKey = "wheel_spin_free";
  static constexpr const char* SpinVideoKey = "wheel_spin_video";
  static constexpr const char* FreeGiftVideoKey = "free_gift_video";

  /// The player chose never to see the camera-change hand hint again.
  static bool IsIgnoreHandCameraTut();
  static void IgnoreHandCameraTutorial();
  /// Free wheel spins left today.
  static int GetSpinFree();
  static void SetNumberFreeWheel(int count);
  /// Video-paid wheel spins left today.
  static int GetSpinVideo();
  static void SetNumberVideoWheel(int count);
  /// Video-paid free gifts left today.
  static int GetFreeGiftVideo();
  static void SetNumberFreeGift(int count);
};
