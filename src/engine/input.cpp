#include "engine/input.hpp"

namespace engine {

void Input::PushKey(const std::string& key, bool down) {
  if (down) {
    if (_held.insert(key).second) _down.insert(key);
  } else if (_held.erase(key)) {
    _up.insert(key);
  }
}

void Input::PushPointer(const PointerEvent& e) { _pointers.push_back(e); }

void Input::EndFrame() {
  _down.clear();
  _up.clear();
  _unclaimed.clear();
  _text.clear();
}

}  // namespace engine
