/*
 * Feeds hand-made SDL events to the gamepad code and checks what arrives in the engine's input,
 * with no controller attached. One test covers the mapping of raw numbers to values and names; the
 * other takes one controller through press, frame end and removal.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/sdl_gamepad.hpp"
#include "engine/input.hpp"

namespace {
// SDL_Event is a union, so the type set here must match the member that is filled in.
SDL_Event Button(int which, int button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = which;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}
SDL_Event Axis(int which, int axis, int value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = which;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = static_cast<Sint16>(value);
  return e;
}
}  // namespace

TEST(SdlGamepadTest, AxesHaveADeadZoneAndReachFullScale) {
  // Half travel gives -0.4118, not -0.5, which fits a dead zone of 0.15 with the rest stretched to
  // full scale: (0.5 - 0.15) / 0.85. The raw range is lopsided, yet both ends must reach exactly
  // 1. A trigger never goes below 0.
  const struct {
    int axis, raw;
    float value;
  } cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 0, 0},          {SDL_CONTROLLER_AXIS_LEFTX, 3000, 0},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1},      {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1},
      {SDL_CONTROLLER_AXIS_RIGHTY, -16384, -0.4118f}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1000, 0},  {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -5, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(app::PadAxisValue(c.axis, c.raw), c.value, 1e-3) << c.axis << " " << c.raw;
  EXPECT_EQ(app::PadButtonName(SDL_CONTROLLER_BUTTON_Y), "PadY");
  EXPECT_EQ(app::PadButtonName(SDL_CONTROLLER_BUTTON_DPAD_DOWN), "PadDown");
  EXPECT_EQ(app::PadAxisName(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), "PadTriggerRight");
}

TEST(SdlGamepadTest, ButtonsAreKeysAndUnpluggingLetsGoOfEverythingTheControllerHeld) {
  engine::Input input;
  app::SdlGamepads pads;
  EXPECT_TRUE(pads.Feed(Button(7, SDL_CONTROLLER_BUTTON_A, true), input));
  EXPECT_TRUE(pads.Feed(Axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000), input));
  EXPECT_TRUE(input.GetKeyDown("PadA"));
  EXPECT_GT(input.GetAxis("PadTriggerRight"), 0.9f);
  // Ends the frame of the press, so the key is now merely held and the key-up below can only come
  // from the removal.
  input.EndFrame();
  EXPECT_TRUE(input.GetKey("PadA"));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 7;
  EXPECT_TRUE(pads.Feed(removed, input));
  // No button-up event was fed, so the release depends on the pads remembering what controller 7
  // held.
  EXPECT_FALSE(input.GetKey("PadA"));
  EXPECT_TRUE(input.GetKeyUp("PadA"));
  EXPECT_EQ(input.GetAxis("PadTriggerRight"), 0.0f) << "a trigger pulled while unplugging must not stay down";
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(pads.Feed(key, input)) << "other events are not the gamepad's";
}
