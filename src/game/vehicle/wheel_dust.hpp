#pragma once
#include <array>

#include "engine/handle.hpp"
#include "engine/particle_emitter.hpp"
#include "game/framework/component_base.hpp"

namespace physics {
class Rigidbody;
}

/// Dust thrown up at the rear wheels while the car slides sideways (a skid, a spin on the brakes).
class WheelDust : public Toval::ComponentBase {
public:
  /// Sideways speed, m/s, above which the tyres are sliding rather than rolling.
  static constexpr float SlideSpeed = 1.5f;
  /// The puffs' emitters at the rear-left and rear-right wheels.
  std::array<engine::Handle<engine::ParticleEmitter>, 2> Emitters;

  /// Adds the emitters to the two rear wheels (either may be missing) and the dust to `car`.
  static WheelDust* Add(engine::GameObject* car, engine::GameObject* rearLeft, engine::GameObject* rearRight);

  void Update() override;

private:
  engine::Handle<physics::Rigidbody> _body;
};
