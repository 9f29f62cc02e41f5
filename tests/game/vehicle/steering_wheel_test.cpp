/*
 * Drives the on-screen steering wheel with simulated pointer and key events and checks its
 * rotation, the shared axis between -1 and 1 and the return to zero after release. The fixture
 * remembers the finger's angle between calls, so Grab has to come before Turn, and LetGo lifts the
 * finger where the last move left it. Dragging sends pointer events without running frames; the
 * tests run frames themselves where the car or the return motion has to advance.
 */
#include <cmath>

#include "drive_fixture.hpp"
#include "game/vehicle/steering_wheel_rotate_back.hpp"

namespace {
// Drags the HUD wheel with one finger along a circle around its centre.
struct SteeringWheelTest : DriveTest_ {
  float fingerDegrees = 90;  // counter-clockwise from the right, screen space
  void SetUp() override {
    DriveTest_::SetUp();
    OpenDriveTest();
  }
  engine::Vec2 At(float degrees) {
    auto& rt = Node("Canvas/SafeArea/SteeringWheel");
    const float r = degrees * engine::kDeg2Rad;
    return rt.ScreenCenter() + 120.0f * engine::Vec2(std::cos(r), std::sin(r));
  }
  void Grab(float degrees = 90) {
    fingerDegrees = degrees;
    Pointer(engine::PointerEvent::Action::Down, 5, At(fingerDegrees));
  }
  /// Turns the finger clockwise by `degrees` (negative: counter-clockwise) in small moves.
  void Turn(float degrees) {
    // Moves are at most 5 degrees, so 110 becomes 22 moves and 0 sends none. A single jump past
    // half a circle could not be told from a shorter turn the other way.
    const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / 5.0f));
    for (int i = 0; i < steps; ++i) {
      // Subtracted because the finger's angle grows counter-clockwise while a positive turn is
      // clockwise.
      fingerDegrees -= degrees / static_cast<float>(steps);
      Pointer(engine::PointerEvent::Action::Move, 5, At(fingerDegrees));
    }
  }
  void LetGo() { Pointer(engine::PointerEvent::Action::Up, 5, At(fingerDegrees)); }
  SteeringWheelRotateBack& Back() { return *Wheel().backToZeroDegreeRotation.Get(); }
};
}  // namespace

TEST_F(SteeringWheelTest, ClockwiseDragTurnsRightAcrossTheZeroAngleWithoutJumps) {
  Grab();
  EXPECT_FLOAT_EQ(Wheel().rotation, 0.0f) << "a press does not turn the wheel";
  // The first moves take the picture's angle from 0 through 360 downwards.
  Turn(20);
  EXPECT_NEAR(Wheel().rotation, 20.0f, 0.01f);
  // The picture's angle runs against the rotation and wraps at 360, so 20 clockwise shows as 360 -
  // 20 = 340.
  EXPECT_NEAR(Wheel().ScreenAngle(), 340.0f, 0.01f);
  Turn(-40);
  EXPECT_NEAR(Wheel().rotation, -20.0f, 0.01f);
  Turn(110);
  EXPECT_NEAR(Wheel().rotation, 90.0f, 0.01f);
  EXPECT_NEAR(CarSteeringWheel::axis, 90.0f / 540.0f, 1e-5f);
  // The wheel's own values are checked straight after the pointer events, but the car's steering
  // is compared after a frame.
  engine.Frame();
  EXPECT_NEAR(Vc().Steering, CarSteeringWheel::axis, 1e-6f);
}

TEST_F(SteeringWheelTest, LockHoldsTheRotationAndTurningBackFollowsAtOnce) {
  Grab();
  Turn(600);
  EXPECT_FLOAT_EQ(Wheel().rotation, 540.0f);
  EXPECT_FLOAT_EQ(CarSteeringWheel::axis, 1.0f);
  EXPECT_NEAR(Wheel().ScreenAngle(), engine::Wrap360(-540.0f), 0.01f);
  // The finger is 60 degrees past the lock here. The 30 degrees back count from 540 and give 510,
  // instead of first using up the overshoot.
  Turn(-30);
  EXPECT_NEAR(Wheel().rotation, 510.0f, 0.01f) << "the grab was re-anchored at the lock";
  Turn(-1200);
  EXPECT_FLOAT_EQ(Wheel().rotation, -540.0f);
  EXPECT_FLOAT_EQ(CarSteeringWheel::axis, -1.0f);
}

TEST_F(SteeringWheelTest, ReleasedWheelStaysWhileStandingAndTurnsBackWithTheCarsSpeed) {
  Grab();
  Turn(90);
  LetGo();
  EXPECT_TRUE(Back().Enabled());
  engine.RunSeconds(1);
  EXPECT_NEAR(Wheel().rotation, 90.0f, 0.01f) << "a standing car keeps the wheel turned";
  EXPECT_NEAR(Back().WheelReleaseValue(), 0.0f, 0.01f);
  Shift(GearBox::PositionD);
  engine.RunSeconds(0.5);
  const float speed = Car()->Speed();
  // Below 3.0 the return speed is still proportional to the car's speed; at 3.0 it reaches 3.0 *
  // 150 = 450, the cap checked at the end.
  ASSERT_GT(speed, 0.2f);
  ASSERT_LT(speed, 3.0f);
  EXPECT_NEAR(Back().WheelReleaseValue(), speed * 150.0f, 1e-3f);
  EXPECT_LT(Wheel().rotation, 90.0f);
  engine.RunSeconds(3);
  EXPECT_EQ(Wheel().rotation, 0.0f);
  EXPECT_FALSE(Back().Enabled());
  // Fast: capped at three times the setting's speed.
  Press("Canvas/SafeArea/Gas", 1);
  engine.RunSeconds(3);
  ASSERT_GT(Car()->Speed(), 3.0f);
  EXPECT_FLOAT_EQ(Back().WheelReleaseValue(), 450.0f);
}

TEST_F(SteeringWheelTest, AlwaysReleaseTurnsBackAtTheSettingSpeedAndAPressStopsIt) {
  SettingPref::SwReleaseOn();
  Grab();
  Turn(-150);
  LetGo();
  Back().ApplySetting();
  engine.RunSeconds(0.5);  // 150 °/s: 75 ° back
  EXPECT_NEAR(Wheel().rotation, -75.0f, 3.0f);
  // Pressing at the finger's last angle stops the return and leaves the wheel near -75, because a
  // press does not turn it.
  Grab(fingerDegrees);
  EXPECT_FALSE(Back().Enabled());
  engine.RunSeconds(0.5);
  EXPECT_NEAR(Wheel().rotation, -75.0f, 3.0f);
  LetGo();
  engine.RunSeconds(1);
  EXPECT_EQ(Wheel().rotation, 0.0f);
  EXPECT_EQ(CarSteeringWheel::axis, 0.0f);
}

TEST_F(SteeringWheelTest, ArrowKeysTurnTheWheelAndLetItGo) {
  SettingPref::SwReleaseOn();
  engine.input().PushKey("Right", true);
  engine.RunSeconds(0.5);
  EXPECT_NEAR(Wheel().rotation, 200.0f, 10.0f);
  EXPECT_GT(Vc().Steering, 0.0f);
  engine.input().PushKey("Right", false);
  engine.Frame();
  Back().ApplySetting();
  // 200 degrees at 150 per second need about 1.3 s, so 2 s are enough to reach exactly zero.
  engine.RunSeconds(2);
  EXPECT_EQ(Wheel().rotation, 0.0f);
}
