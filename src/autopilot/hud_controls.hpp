#pragma once
#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace autopilot {

/// The autopilot's fingers on the driving interface: presses, drags and releases sent through the
/// engine's pointer input, exactly as a player's touches arrive, one finger per control so the
/// pedals, the wheel and a button work at the same time. Nothing here sets a car input directly.
/// Call Tick once per frame before the frame runs; the events take effect in that frame.
class HudControls {
public:
  /// Whether the driving interface is shown: pedals, lever and wheel present and visible.
  bool Ready() const;
  /// Presses (true) or lets go of (false) the gas pedal; repeated calls with the same value do nothing.
  void SetGas(bool down);
  /// Presses or lets go of the brake pedal.
  void SetBrake(bool down);
  /// Whether the finger is on the gas pedal.
  bool GasHeld() const { return _gas; }
  /// Whether the finger is on the brake pedal.
  bool BrakeHeld() const { return _brake; }
  /// Taps the gear lever's track at a position (0 D, 1 N, 2 R, 3 P); false when the lever is not
  /// shown or a tap is still under way (one tap at a time, a frame apart).
  bool MoveLever(int position);
  /// Taps the engine start/stop button; false when it is not shown.
  bool ClickEngine();
  /// Taps the middle of a shown interface node (the intro's play button, a popup's button).
  bool Click(engine::GameObject& node);
  /// Turns the HUD wheel towards `rotation` degrees (positive clockwise, to the right) by at most
  /// `maxStep` degrees this frame, holding it with a finger; the first call only grabs it.
  void SteerTowards(float rotation, float maxStep);
  /// The HUD wheel's rotation now, degrees (0 without a wheel).
  float WheelRotation() const;
  /// The HUD wheel's rotation at full lock, degrees.
  float WheelLock() const;
  /// Lifts every finger (at the end of a run).
  void ReleaseAll();
  /// Sends the releases of the taps made on the previous frame.
  void Tick();

private:
  void SetPedal(bool down, bool gas);
  bool Press(int finger, engine::GameObject* node, engine::Vec2* at = nullptr);
  void Lift(int finger, engine::Vec2 at);

  bool _gas = false;
  bool _brake = false;
  engine::Vec2 _gasAt{0.0f}, _brakeAt{0.0f};
  // A tap in progress: lifted on the next Tick.
  bool _tapping = false;
  engine::Vec2 _tapAt{0.0f};
  bool _lifted = false;
  // The wheel finger: its angle around the wheel's centre, degrees counter-clockwise from +x.
  bool _wheelHeld = false;
  float _fingerAngle = 90.0f;
  engine::Vec2 _wheelCentre{0.0f};
  float _wheelRadius = 0.0f;
};

}  // namespace autopilot
