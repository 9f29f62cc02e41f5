#pragma once
#include "autopilot/pose2.hpp"

#include <vector>

namespace autopilot {

/// What the autopilot sees of the rule objects of a running level, the way a player reads them:
/// the marked signal checks and which turn signal each asks for, the stop lines and whether their
/// light shows red, the test's score and clock, and the car's turn signals.
class LicenseView {
public:
  /// A marked rectangle on the ground, (x, z) metres.
  struct Area {
    Vec2 Center{0.0f};
    /// Half size: .x across, .y along the heading.
    Vec2 Half{0.0f};
    /// Heading of the area's length axis, radians.
    float Yaw = 0.0f;

    /// Distance from `p` to the rectangle (0 inside), metres.
    float Distance(Vec2 p) const;
  };
  /// A signal check.
  struct Signal {
    Area Spot;
    /// The right signal is asked for (else the left).
    bool Right = false;
  };
  /// A stop line and whether its light is red now.
  struct StopLine {
    Area Line;
    bool Red = false;
  };

  /// The level in the scene is a driving test.
  static bool IsTest();
  /// The test's score and seconds left (0 outside a test).
  static int Score();
  static int TimeLeft();
  /// The car reached the finish of the test with every bay passed.
  static bool Finished();
  /// The signal checks of the level in the scene.
  static std::vector<Signal> Signals();
  /// The stop lines of the level in the scene with their lights now.
  static std::vector<StopLine> StopLines();
  /// A switch pad and whether the barrier it works stands fully open now.
  struct Switch {
    Area Pad;
    bool BarrierOpen = false;
  };
  /// The barrier switches of the level in the scene.
  static std::vector<Switch> Switches();
  /// Whether the barrier of the pad nearest `p` stands open (false without pads).
  static bool BarrierOpenNear(Vec2 p);
  /// The car's left and right turn signals are on.
  static bool SignalOn(bool right);
};

}  // namespace autopilot
