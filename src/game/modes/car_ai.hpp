#pragma once
#include "engine/handle.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/framework/component_base.hpp"

/// A car that follows its own designed path as the level sets it. The first hit by the player's
/// car pauses the path for the rest of the run; later hits change nothing.
class CarAI : public Toval::ComponentBase {
public:
  /// Pauses its path.
  void Stop();
  /// The player's car has hit it.
  bool IsAccident() const { return _isAccident; }
  /// The path it follows.
  engine::PathMover* Path() const { return _path.Get(); }

  /// Pauses the path of every path car of the scene.
  static void StopAll();

  void Start() override;
  void OnCollisionEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

private:
  void FindPath();
  engine::Handle<engine::PathMover> _path;
  bool _isAccident = false;
};
