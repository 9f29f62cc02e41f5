#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

/// The examiner standing at a test's finish: she waits with her clipboard and cheers when the car
/// passes the test.
class AnnaAnimation : public Toval::ComponentBase {
public:
  /// The arm she raises to cheer.
  engine::Handle<engine::GameObject> Arm;
  /// Seconds of one hop, and how many.
  static constexpr float HopSeconds = 0.25f;
  static constexpr int Hops = 4;

  /// The cheer: the arm goes up and she hops.
  void Congratulation();
  /// She has cheered in this run.
  bool IsCheering() const { return _cheering; }

  bool WantsUpdate() const override { return false; }

private:
  bool _cheering = false;
};

/// Builds an examiner figure (about 1.7 m tall, facing +z) under `parent` at a local position and heading.
AnnaAnimation& BuildExaminer(engine::GameObject* parent, const engine::Vec3& position, float yaw);
