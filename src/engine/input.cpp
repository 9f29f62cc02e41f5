#include "engine/input.hpp"

namespace engine {

bool Input::IsKeyName(const std::string& key) {
  static const std::set<std::string> kNamed{
      "Up",      "Down",      "Left",    "Right",        "Space",           "Return",           "Escape",
      "Tab",     "Shift",     "Ctrl",    "Backspace",    "Delete",          "Home",             "End",
      "PageUp",  "PageDown",  "PadA",    "PadB",         "PadX",            "PadY",             "PadBack",
      "PadStart", "PadLeftShoulder", "PadRightShoulder", "PadLeftStick", "PadRightStick", "PadUp", "PadDown",
      "PadLeft", "PadRight"};
  if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && key.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int n = std::stoi(key.substr(1));
    return n >= 1 && n <= 12 && key[1] != '0';
  }
  return kNamed.count(key) > 0;
}

void Input::PushKey(const std::string& key, bool down) {
  if (down) _lastDevice = key.rfind("Pad", 0) == 0 ? InputDevice::Pad : InputDevice::Keyboard;
  if (down) {
    if (_held.insert(key).second) _down.insert(key);
  } else if (_held.erase(key)) {
    _up.insert(key);
  }
}

void Input::PushPointer(const PointerEvent& e) {
  // Moves do not count: a mouse resting beside the keyboard sends them all the time.
  if (e.action == PointerEvent::Action::Down) _lastDevice = e.PointerId == 0 ? InputDevice::Mouse : InputDevice::Touch;
  _pointers.push_back(e);
}

void Input::SetAxis(const std::string& axis, float value) {
  // A stick at rest drifts a little and a reset writes 0: only a real deflection names the pad.
  constexpr float kDeflection = 0.3f;
  if (value > kDeflection || value < -kDeflection) _lastDevice = InputDevice::Pad;
  _axes[axis] = value;
}

void Input::EndFrame() {
  _down.clear();
  _up.clear();
  _unclaimed.clear();
  _text.clear();
}

}  // namespace engine
