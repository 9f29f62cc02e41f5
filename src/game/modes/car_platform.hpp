#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/component_base.hpp"

namespace engine {
class PathMover;
}

/// A moving platform (a ferry deck, a lift): once both of the car's markers stand on it and N is
/// engaged, it sets off 1 s later along its route and carries the car with it.
class CarPlatform : public Toval::ComponentBase {
public:
  /// The route of the platform's object, played once the car is aboard.
  engine::Handle<engine::PathMover> Path;
  /// Seconds between N and the platform setting off.
  static constexpr double StartDelay = 1.0;

  /// Listens to the gear box's N (a level starting).
  void Init();
  /// Every platform of the scene listens to N.
  static void InitAll();
  /// Markers of the car on the platform now.
  int MarkersOn() const { return _num; }
  /// The car moves with the platform.
  bool IsCarrying() const { return _carrying; }

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  void OnTriggerExit(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

private:
  void OnGearN();
  void Attach();
  void Detach();
  engine::Routine StartLater();
  int _num = 0;
  bool _listening = false;
  bool _carrying = false;
};
