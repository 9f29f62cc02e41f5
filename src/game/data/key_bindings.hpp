#pragma once
#include <string>
#include <vector>

/// A driving action a keyboard key works.
enum class DriveAction {
  Gas, Brake, SteerLeft, SteerRight, GearP, GearR, GearN, GearD, Engine, SignalLeft, SignalRight,
  Hazard, HeadLight, Camera, Zoom, LookLeft, LookRight, Mirror
};

/// One action's binding: its name in the store and on screen, its default key and a fixed second
/// key (the arrow keys for the pedals), which cannot be rebound.
struct KeyBinding {
  DriveAction Action;
  const char* Name;   ///< stored under "key_" + Name
  const char* Title;  ///< shown on the controls screen
  const char* DefaultKey;
  const char* FixedKey;  ///< "" for none
};

/// The keyboard keys of the driving actions: one rebindable key each, stored in the preference
/// store, plus the fixed second keys. A key works one action only.
class KeyBindings {
public:
  /// Every action, in the order the controls screen shows them.
  static const std::vector<KeyBinding>& All();
  /// The binding of `action`.
  static const KeyBinding& Of(DriveAction action);
  /// The key bound to `action` (the stored one, else the default).
  static std::string Key(DriveAction action);
  /// Whether a key of `action` is held now.
  static bool IsHeld(DriveAction action);
  /// Whether a key of `action` went down this frame.
  static bool IsDown(DriveAction action);
  /// Binds `key` to `action`; returns "" when done, else why it was refused (a key the menus
  /// need, or one another action uses), and then nothing is changed.
  static std::string Rebind(DriveAction action, const std::string& key);
  /// Every action back to its default key.
  static void ResetAll();
  /// Preference key of an action's binding.
  static std::string PrefKey(DriveAction action);
};
