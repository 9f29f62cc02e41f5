#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

namespace physics {
class Rigidbody;
}
class PedestrianFigure;

/// A pedestrian walking its designed path, legs in step with its speed. Hit by the player's car it
/// screams, is thrown 10 m/s along its forward axis and tumbles, and is gone 3 s later for the rest
/// of the run.
class HumanAI : public Toval::ComponentBase {
public:
  /// Speed of the push of a hit, m/s along the pedestrian's forward axis.
  static constexpr float kPush = 10.0f;
  /// Seconds from the hit until the pedestrian is removed.
  static constexpr float kRemoveAfter = 3.0f;

  CarEnum::HumanGender Gender = CarEnum::HumanGender::Male;
  /// The jointed body the walk cycle moves.
  engine::Handle<PedestrianFigure> Figure;

  /// Walking its path (the figure's walk is on).
  bool IsWalking() const { return _isWalking; }
  /// Hit: fallen, and removed soon.
  bool IsDead() const { return _isDead; }
  /// The path it walks.
  engine::PathMover* Path() const { return _path.Get(); }

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::ContactInfo& contact) override;

private:
  engine::Routine RemoveLater();
  engine::Handle<engine::PathMover> _path;
  engine::Handle<physics::Rigidbody> _rigid;
  engine::Vec3 _last{0.0f};
  bool _isWalking = false;
  bool _isDead = false;
  // The body turns dynamic on the hit; the push waits one step for it to be rebuilt.
  int _pushIn = -1;
};
