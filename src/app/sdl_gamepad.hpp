#pragma once
#include <map>
#include <set>
#include <string>

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class Input;
}

namespace app {

/// The engine's key name of an SDL game-controller button ("PadA", "PadUp", …); "" for buttons the game does not use.
std::string PadButtonName(int sdlButton);
/// The engine's axis name of an SDL game-controller axis ("PadLeftX", "PadTriggerRight", …); "" for unknown axes.
std::string PadAxisName(int sdlAxis);
/// An SDL axis reading as the engine's value: sticks −1..1 and triggers 0..1, with a dead zone
/// around rest so a worn stick does not steer on its own.
float PadAxisValue(int sdlAxis, int raw);

/// Game controllers through SDL's game-controller API: opens each one as it is plugged in, closes
/// it when it is pulled, and feeds its buttons (as keys) and axes to the engine's input.
class SdlGamepads {
public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  /// Starts SDL's controller subsystem; false (with a log line) when it cannot, and the game plays without pads.
  bool Init();
  /// Handles one SDL event; true when it was a controller event.
  bool Feed(const SDL_Event& event, engine::Input& input);
  /// Controllers open now.
  int Count() const { return static_cast<int>(_pads.size()); }

private:
  struct Pad {
    _SDL_GameController* Controller = nullptr;
    std::set<std::string> Held;
    std::map<std::string, float> Axes;
  };
  void Release(Pad& pad, engine::Input& input);
  std::map<int, Pad> _pads;  // by joystick instance id
  bool _init = false;
};

}  // namespace app
