#pragma once
#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/math.hpp"

namespace engine {

/// A pointer (mouse or finger) event in window pixels, origin top-left.
struct PointerEvent {
  enum class Action { Down, Move, Up };
  Action action = Action::Down;
  int PointerId = 0;  ///< 0 for the mouse, touch fingers from 1
  Vec2 Position{0};
};

/// The kind of device a player last pressed something with (for prompts that name the control).
enum class InputDevice { Touch, Mouse, Keyboard, Pad };

/// Keyboard and pointer input of the frame. Devices (SDL, the automation) push events;
/// the UI tree takes pointer events first; game code polls keys.
class Input {
public:
  /// Key names are the engine's own: "A".."Z", "0".."9", "Up", "Down", "Left", "Right",
  /// "Space", "Return", "Escape", "Tab", "F1".."F12", "Shift", "Ctrl", and for text editing
  /// "Backspace", "Delete", "Home", "End".
  void PushKey(const std::string& key, bool down);
  /// Whether `key` is one of the key and gamepad-button names above (what a device can push).
  static bool IsKeyName(const std::string& key);
  void PushPointer(const PointerEvent& e);
  /// Adds typed text (UTF-8, from the keyboard or an input method) for the focused input field.
  void PushText(const std::string& utf8) { _text += utf8; }

  bool GetKey(const std::string& key) const { return _held.count(key) > 0; }
  bool GetKeyDown(const std::string& key) const { return _down.count(key) > 0; }
  bool GetKeyUp(const std::string& key) const { return _up.count(key) > 0; }
  /// Every key pressed this frame (for a screen that waits for whichever key comes).
  const std::set<std::string>& KeysDown() const { return _down; }

  /// Gamepad buttons are keys too: "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart",
  /// "PadLeftShoulder", "PadRightShoulder", "PadLeftStick", "PadRightStick", "PadUp", "PadDown",
  /// "PadLeft", "PadRight". Analog axes keep their last value: "PadLeftX", "PadLeftY",
  /// "PadRightX", "PadRightY" (−1..1, x right, y down) and "PadTriggerLeft", "PadTriggerRight" (0..1).
  void SetAxis(const std::string& axis, float value);
  /// An axis's value; 0 for one never set (no gamepad).
  float GetAxis(const std::string& axis) const {
    auto it = _axes.find(axis);
    return it == _axes.end() ? 0.0f : it->second;
  }

  /// Pointer events not yet taken; the UI system drains them each frame.
  std::deque<PointerEvent>& PendingPointers() { return _pointers; }
  /// Pointer events the UI did not take this frame (for game code such as camera drags).
  std::deque<PointerEvent>& UnclaimedPointers() { return _unclaimed; }
  /// Text typed this frame and not yet taken; the UI system takes it each frame.
  std::string& PendingText() { return _text; }

  /// The device of the last key, button, press or deflected stick (touch before any input).
  InputDevice LastDevice() const { return _lastDevice; }

  /// Window size in pixels (the canvas scales to it).
  Vec2 ScreenSize{1920, 1080};

  /// Clears the per-frame down and up sets (end of frame).
  void EndFrame();

private:
  std::set<std::string> _held, _down, _up;
  std::map<std::string, float> _axes;
  std::deque<PointerEvent> _pointers, _unclaimed;
  std::string _text;
  InputDevice _lastDevice = InputDevice::Touch;
};

}  // namespace engine
