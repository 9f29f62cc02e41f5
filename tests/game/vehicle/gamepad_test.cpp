/*
 * Drives the car through gamepad axes and buttons and checks what reaches the wheel, pedals, gear
 * box, lamps, camera and zoom. An axis keeps its value until it is set again, while Tap gives a
 * button a full press and release. Inputs take effect when the engine runs a frame, so each check
 * follows at least one.
 */
#include "drive_fixture.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "game/vehicle/zoom_ui.hpp"

namespace {
struct GamepadTest : DriveTest_ {
  void SetUp() override {
    DriveTest_::SetUp();
    OpenDriveTest();
  }
  // Down and up get a frame each; pushed together, the press and release would fall into the same
  // frame.
  void Tap(const char* button) {
    engine.input().PushKey(button, true);
    engine.Frame();
    engine.input().PushKey(button, false);
    engine.Frame();
  }
  void Axis(const char* axis, float v) { engine.input().SetAxis(axis, v); }
};
}  // namespace

TEST_F(GamepadTest, TheLeftStickTurnsTheWheelAtADriversPaceAndLetsItReturn) {
  Axis("PadLeftX", 1);
  engine.RunSeconds(0.25);
  const float quarter = Wheel().rotation;
  // The expected angle is speed times time, a quarter of KeySteerSpeed; the tolerance is what the
  // wheel turns in a thirtieth of a second.
  EXPECT_NEAR(quarter, Wheel().KeySteerSpeed * 0.25f, Wheel().KeySteerSpeed / 30.0f) << "not at once";
  engine.RunSeconds(3);
  EXPECT_FLOAT_EQ(Wheel().rotation, Wheel().maxAngle);
  EXPECT_GT(Vc().Steering, 0.9f);
  // Half deflection holds the wheel at half lock.
  Axis("PadLeftX", -0.5f);
  // The wheel has to cross from full lock to half lock on the other side, one and a half times
  // maxAngle, hence the longer run.
  engine.RunSeconds(4);
  EXPECT_NEAR(Wheel().rotation, -0.5f * Wheel().maxAngle, 1.0f);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(Wheel().rotation, -0.5f * Wheel().maxAngle, 1.0f) << "and keeps it there";
  // Let go while rolling, the wheel returns as it does after a finger or a key.
  Shift(GearBox::PositionD);
  // D moves the car without gas, so it is already rolling when the stick centres.
  Axis("PadLeftX", 0);
  engine.RunSeconds(5);
  EXPECT_NEAR(Wheel().rotation, 0.0f, 0.5f);
}

TEST_F(GamepadTest, TriggersArePedalsAndTheDpadMovesTheLever) {
  Tap("PadDown");  // P → R
  engine.RunSeconds(0.2);
  EXPECT_TRUE(Gear().IsGearR());
  Tap("PadDown");
  Tap("PadDown");  // → N → D within the lever's delay: only D engages
  engine.RunSeconds(0.2);
  EXPECT_TRUE(Gear().IsGearD());
  Tap("PadDown");  // already at the bottom
  engine.RunSeconds(0.2);
  EXPECT_TRUE(Gear().IsGearD());
  Axis("PadTriggerRight", 0.8f);
  engine.Frame();
  EXPECT_EQ(Vc().Throttle, 1.0f);
  Axis("PadTriggerRight", 0.4f);  // eased off, still above the release point
  engine.Frame();
  EXPECT_EQ(Vc().Throttle, 1.0f);
  Axis("PadTriggerRight", 0.1f);
  Axis("PadTriggerLeft", 1);
  engine.Frame();
  EXPECT_EQ(Vc().Brake, 1.0f);
  // In D the throttle is 1 even with no pedal pressed, so this zero comes from the brake.
  EXPECT_EQ(Vc().Throttle, 0.0f);
  Axis("PadTriggerLeft", 0);
  engine.Frame();
  EXPECT_EQ(Vc().Brake, 0.0f);
}

TEST_F(GamepadTest, ButtonsPressTheLampCameraAndZoomButtons) {
  VehicleVisualEffects& fx = *Car()->CVisualEffects.Get();
  Tap("PadLeftShoulder");
  EXPECT_TRUE(fx.IsSignalLeftOn());
  Tap("PadB");
  Tap("PadX");
  EXPECT_TRUE(fx.IsHeadLightOn());
  ControllerCamera& cam = *Gm().C_Camera.Get();
  Tap("PadY");
  EXPECT_EQ(cam.CurrentView(), 1);
  // The same button zooms in and out, so the second tap must undo the first.
  Tap("PadA");
  EXPECT_TRUE(ZoomUI::Instance()->IsZoomed());
  Tap("PadA");
  EXPECT_FALSE(ZoomUI::Instance()->IsZoomed());
}

TEST_F(GamepadTest, NothingIsHeldOnceTheDrivingInterfaceHides) {
  Shift(GearBox::PositionD);
  Axis("PadTriggerRight", 1);
  Axis("PadLeftX", 1);
  engine.RunSeconds(0.3);
  // Without this check the Release below could pass on a car that never took the gas.
  ASSERT_EQ(Car()->CarStatus, CarEnum::CarStatus::Gas);
  // The trigger and stick stay at 1 from here on, so only hiding the interface can let the gas go.
  Gm().EndHideUI();
  engine.Frame();
  EXPECT_EQ(Car()->CarStatus, CarEnum::CarStatus::Release) << "the gas let go";
}
