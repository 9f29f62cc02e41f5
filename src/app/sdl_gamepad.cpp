/*
 * Feeds game controllers into the engine's input as named keys and axes. Init must succeed before
 * controller events arrive; Feed then takes SDL events one at a time, opening and closing devices
 * and translating buttons and sticks through the Pad functions. Each pad's held keys and axis
 * values are remembered under its instance id, so that unplugging it can undo them. The names
 * carry no pad id, so two controllers drive the same keys and axes.
 */
#include "app/sdl_gamepad.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input.hpp"
#include "engine/log.hpp"

namespace app {
namespace {
// Fractions of full travel, applied after the raw reading is scaled to 1.
constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDeadZone = 0.05f;

// Stretches what lies beyond the dead zone back over 0 to 1, so output starts at 0 at the edge
// instead of jumping. With a zone of 0.15, a reading of -0.575 gives 0.425 / 0.85 = 0.5, and
// copysign makes it -0.5.
float Rescale(float v, float deadZone) {
  const float a = std::fabs(v);
  if (a <= deadZone) return 0.0f;
  return std::copysign(std::min(1.0f, (a - deadZone) / (1.0f - deadZone)), v);
}
}  // namespace

// Feed swallows a button whose name is empty, so it reaches neither the engine nor Held.
std::string PadButtonName(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return "PadA";
    case SDL_CONTROLLER_BUTTON_B: return "PadB";
    case SDL_CONTROLLER_BUTTON_X: return "PadX";
    case SDL_CONTROLLER_BUTTON_Y: return "PadY";
    case SDL_CONTROLLER_BUTTON_BACK: return "PadBack";
    case SDL_CONTROLLER_BUTTON_START: return "PadStart";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "PadLeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "PadRightShoulder";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "PadLeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "PadRightStick";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "PadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "PadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "PadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "PadRight";
    default: return "";
  }
}

std::string PadAxisName(int a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return "PadLeftX";
    case SDL_CONTROLLER_AXIS_LEFTY: return "PadLeftY";
    case SDL_CONTROLLER_AXIS_RIGHTX: return "PadRightX";
    case SDL_CONTROLLER_AXIS_RIGHTY: return "PadRightY";
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "PadTriggerLeft";
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "PadTriggerRight";
    default: return "";
  }
}

// SDL readings run from -32768 to 32767, so a stick's lowest one divides to slightly under -1 and
// needs the clamp. Y axes keep SDL's sign, with up negative.
float PadAxisValue(int a, int raw) {
  if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    return Rescale(std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f), kTriggerDeadZone);
  return Rescale(std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f), kStickDeadZone);
}

// Controllers are closed before the subsystem that owns them stops. No Input is at hand here, so
// held keys are not released; only a removal event does that.
SdlGamepads::~SdlGamepads() {
  for (auto& [id, pad] : _pads)
    if (pad.Controller) SDL_GameControllerClose(pad.Controller);
  if (_init) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL counts subsystem starts and the destructor undoes one, so this is to be called once per
// object. After a failure _init stays false and nothing is undone.
bool SdlGamepads::Init() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Log::Warning(std::string("gamepad: SDL's controller support cannot start (") + SDL_GetError() +
                         "); keyboard, mouse and touch still work");
    return false;
  }
  _init = true;
  return true;
}

// Sends a key-up for each held button and 0 for each axis the pad has moved, then forgets them. It
// must run before the pad is erased.
void SdlGamepads::Release(Pad& pad, engine::Input& input) {
  for (const std::string& key : pad.Held) input.PushKey(key, false);
  for (const auto& [axis, value] : pad.Axes) input.SetAxis(axis, 0.0f);
  pad.Held.clear();
  pad.Axes.clear();
}

bool SdlGamepads::Feed(const SDL_Event& e, engine::Input& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // `which` is a device index here; the later events name the joystick's instance id.
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) {
        engine::Log::Warning(std::string("gamepad: a controller was plugged in but cannot be opened: ") + SDL_GetError());
        return true;
      }
      const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      // SDL counts opens per device, so closing here drops just the extra one and the stored
      // controller stays open.
      if (_pads.count(id)) {
        SDL_GameControllerClose(c);  // the same device reported twice (present at start-up)
        return true;
      }
      _pads[id].Controller = c;
      // SDL may have no name for a device and then returns null.
      const char* name = SDL_GameControllerName(c);
      engine::Log::Info(std::string("gamepad: connected ") + (name ? name : "a controller"));
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // `which` is an instance id in this event, the same key the map uses.
      auto it = _pads.find(e.cdevice.which);
      if (it == _pads.end()) return true;
      // Whatever it held lets go: a trigger pulled at the moment of unplugging must not stay down.
      Release(it->second, input);
      if (it->second.Controller) SDL_GameControllerClose(it->second.Controller);
      _pads.erase(it);
      engine::Log::Info("gamepad: a controller was disconnected");
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::string name = PadButtonName(e.cbutton.button);
      if (name.empty()) return true;
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      Pad& pad = _pads[e.cbutton.which];
      // insert and erase return different types, and the casts to void give both branches one
      // type. Held mirrors what the engine has been told.
      down ? (void)pad.Held.insert(name) : (void)pad.Held.erase(name);
      input.PushKey(name, down);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const std::string name = PadAxisName(e.caxis.axis);
      if (name.empty()) return true;
      const float v = PadAxisValue(e.caxis.axis, e.caxis.value);
      // Recorded even at 0, so Release resets each axis this pad has ever reported.
      _pads[e.caxis.which].Axes[name] = v;
      input.SetAxis(name, v);
      return true;
    }
    default: return false;
  }
}

}  // namespace app
