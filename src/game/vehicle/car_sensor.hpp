#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.hpp"
#include "game/framework/component_base.hpp"
#include "physics/physics_world.hpp"

/// A parking sensor point: reports whether anything on its mask lies within its radius.
class CarSensor : public Toval::ComponentBase {
public:
  /// Physics layers that count as obstacles.
  std::uint32_t Mask = 0xffffffffu;
  /// Detection radius, metres.
  float Radius = 1.2f;

  bool IsDetect() const { return _isDetect; }
  /// How near the nearest obstacle is: 0 none within Radius, 1 within it, 2 within two thirds of
  /// it, 3 within a third.
  int Proximity() const { return _proximity; }
  /// Re-reads the sensor setting; a sensor switched off reports nothing.
  void ApplySetting();

  void Start() override;
  void Update() override;

private:
  // What the last sphere queries were asked about.
  struct Query {
    engine::Vec3 At{};
    float Radius = 0;
    std::uint32_t Mask = 0;
    std::vector<physics::OverlapCandidate> Candidates;
    bool operator==(const Query&) const = default;
  };
  std::optional<Query> _asked;
  bool _isDetect = false;
  int _proximity = 0;
  bool _isSensorActive = false;
};
