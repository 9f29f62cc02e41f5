#pragma once
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/shape_renderer.hpp"

/// One lamp of a car (brake, head or indicator lamp): its shape glows while it is on and an
/// optional light source shines. The lamp's body stays visible when off, so its state is this
/// flag rather than the object's active flag.
class CarLamp : public engine::Component {
public:
  /// The lamp's visible shape.
  engine::Handle<engine::ShapeRenderer> Shape;
  /// Self-lit share of the shape while on, 0..1.
  float OnEmissive = 1.0f;
  /// Self-lit share while off (a lamp lens still catches a little light), 0..1.
  float OffEmissive = 0.1f;
  /// Light source switched with the lamp (the head-lamp beams); may be empty.
  engine::Handle<engine::Light> Beam;
  /// The beam's intensity while on.
  float BeamIntensity = 2.0f;
  /// Soft light round the lens, shown while the lamp glows brighter than off; may be empty.
  engine::Handle<engine::ShapeRenderer> Halo;

  bool IsOn() const { return _on; }
  /// Switches the lamp; repeating the current state does nothing.
  virtual void SetOn(bool on);
  /// Shows the lamp lit at that share (blinking) without changing its state.
  void SetGlow(float emissive);

  bool WantsUpdate() const override { return false; }

protected:
  virtual void Switched(bool on) { (void)on; }

private:
  bool _on = false;
};
