#pragma once
#include "engine/handle.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/component_base.hpp"

class SteeringWheelRotateBack;

/// The HUD steering wheel, turned by dragging a finger around its centre like a real wheel with
/// several turns from lock to lock; its output `axis` is the car's steering input.
class CarSteeringWheel : public Toval::ComponentBase,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IInitializePotentialDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IPointerUpHandler {
public:
  /// The wheel image that rotates.
  engine::Handle<engine::GameObject> steeringWheel;
  /// The turn-back, enabled only while the wheel turns back.
  engine::Handle<SteeringWheelRotateBack> backToZeroDegreeRotation;
  /// Grab offset: the wheel's screen angle plus the finger's angle at the last event, degrees.
  float zRot = 0;
  /// Wheel rotation from centre to one lock, degrees (from the settings when the wheel starts).
  float maxAngle = 360;
  /// Output at full lock.
  float returnValue = 180;
  /// Whether letting go starts the turn-back.
  bool spinBackToCenter = true;
  /// Turn-back speed, degrees per second (from the settings when the wheel starts).
  int spinBackToCenterPositionSpeed = 500;
  /// The finger's angle around the wheel centre at the last event, radians.
  float angle = 0;
  /// The output: returnValue × rotation ÷ maxAngle.
  static inline float axis = 0;
  /// Accumulated rotation, degrees, positive clockwise on screen (to the right), within ±maxAngle.
  float rotation = 0;
  /// The wheel picture whose sprite follows the wheel-style setting (may be empty).
  engine::Handle<engine::ui::Image> SteeringWheelUi;
  /// Keyboard steering rate, degrees of wheel rotation per second (a driver's hand-over-hand pace).
  float KeySteerSpeed = 400;

  float GetZRot() const { return rotation; }
  /// The wheel image's screen angle, degrees in [0, 360) (counter-clockwise positive).
  float ScreenAngle() const;
  /// Sets the wheel image's screen angle, degrees.
  void SetScreenAngle(float degrees);
  /// The finger's angle around the wheel centre for a screen point, radians.
  float FingerAngle(engine::Vec2 screen) const;

  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override { RotateWheel(eventData); }
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  /// The finger moved.
  void RotateWheel(engine::ui::PointerEventData& eventData);
  /// The finger let go: the turn-back starts when spinBackToCenter is set.
  void OnDragEnd();
  /// Turns the wheel by keyboard: `direction` -1 left, +1 right, for `dt` seconds.
  void KeySteer(float direction, float dt);
  /// Re-reads the wheel style, wheel angle and release speed settings.
  void ApplySetting();
  /// Writes the output from the rotation.
  void UpdateAxis();

  void Start() override;
  void Update() override;
  void OnDisable() override;

private:
  void EnableTurnBack(bool on);
  bool _keyHeld = false;
};
