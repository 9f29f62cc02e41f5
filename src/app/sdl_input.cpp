/*
 * Translates SDL keyboard, mouse, touch and text events into the engine's input calls. FeedEvent
 * takes one event, names keys through KeyName, and turns mouse and fingers into the same kind of
 * pointer event, told apart by id: 0 for the mouse, 1 and up for fingers. Events it has no use for
 * are dropped silently.
 */
#include "app/sdl_input.hpp"

#include <SDL.h>

#include "engine/input.hpp"

namespace app {

// Works on key codes, which follow the keyboard layout, not key positions. Letters, digits and F1
// to F12 are consecutive codes, so an offset gives the name: SDLK_F5 is 4 past SDLK_F1 and becomes
// "F5". An empty result means the key is ignored.
std::string KeyName(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + k - SDLK_F1);
  switch (k) {
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN: return "Return";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_TAB: return "Tab";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "Shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "Ctrl";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_DELETE: return "Delete";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    default: return "";
  }
}

void FeedEvent(const SDL_Event& e, engine::Input& input, int width, int height) {
  using engine::PointerEvent;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat sends more key-downs while a key is held; dropping them leaves one down and
      // one up per press.
      if (e.key.repeat) break;
      const std::string name = KeyName(e.key.keysym.sym);
      if (!name.empty()) input.PushKey(name, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also imitates a mouse for touches. Those copies are skipped, or each tap would arrive
      // twice, once as a finger and once as pointer 0.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      input.PushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Action::Down : PointerEvent::Action::Up, 0,
                         {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      input.PushPointer({PointerEvent::Action::Move, 0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const auto action = e.type == SDL_FINGERDOWN ? PointerEvent::Action::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Action::Up
                                                   : PointerEvent::Action::Move;
      // Finger ids are large numbers; fold them into small pointer ids above the mouse's 0.
      const int id = 1 + static_cast<int>(static_cast<unsigned long long>(e.tfinger.fingerId) % 1000);
      // Finger positions are fractions of the window, so 0.5 at width 1280 is 640; mouse positions
      // need no scaling.
      input.PushPointer({action, id, {e.tfinger.x * width, e.tfinger.y * height}});
      break;
    }
    // Typed text comes as its own event in UTF-8, apart from the key-down that caused it.
    case SDL_TEXTINPUT: input.PushText(e.text.text); break;
    default: break;
  }
}

}  // namespace app
