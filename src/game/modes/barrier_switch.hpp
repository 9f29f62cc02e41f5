#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/framework/component_base.hpp"

/// A barrier moved along a designed path: the first half of the path opens it, the second half
/// brings it back down. Its switch (SwitchOpen) opens it.
class BarrierSwitch : public Toval::ComponentBase {
public:
  /// The path that moves the barrier; its Duration is the whole open-and-close movement, seconds.
  engine::Handle<engine::PathMover> Path;

  /// From the start of the path, stopping halfway: the barrier stands open.
  void Open();
  /// Plays the rest of the path: the barrier comes down.
  void Close();
  /// Nothing: the path is rewound by Open.
  void ResetPath() {}
  /// The barrier has stopped halfway along its path and stands open.
  bool IsStandingOpen() const { return _standingOpen; }
  /// Seconds of the whole path (0 without one).
  float Duration() const;

  bool WantsUpdate() const override { return false; }

private:
  engine::Routine PauseHalfway();
  bool _standingOpen = false;
};
