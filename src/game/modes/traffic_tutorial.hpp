#pragma once
#include <string>

#include "engine/handle.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

/// A course marker that walks a new player through the rules: the car's front entering it shows a
/// hint with the info icon and, for a signal the car does not show yet, points the tutorial arrow
/// at that signal's button.
class TrafficTutorial : public Toval::ComponentBase {
public:
  /// The marker's volume, seen only while designing (hidden when it starts).
  engine::Handle<engine::GameObject> Mesh;
  CarEnum::LicenseTutorialType Type = CarEnum::LicenseTutorialType::SignalLeft;
  /// The hint of a Custome marker.
  std::string CustomMessage;

  /// The hint the marker shows.
  std::string Hint() const;

  void Start() override;
  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }
};

/// Adds the "TrafficTutorial" level object's builder.
void RegisterTrafficTutorialObject();
