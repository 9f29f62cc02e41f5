#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/line_renderer.hpp"
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

namespace physics {
class NavMesh;
struct NavMeshInput;
}

/// The taxi's route line: every frame the route over the city's navigation mesh from the car's
/// front to the destination bay, moved into the right-hand lane of the streets it runs along and
/// drawn as a cyan ribbon on the road. When no route is found the line keeps the corners it had.
class CarNavigate : public Toval::ComponentBase {
public:
  /// Width of the route line, metres.
  static constexpr float LineWidth = 0.5f;

  /// Routes to `destination` from now on (the destination bay's placement).
  void SetDestination(engine::GameObject& destination);
  /// The navigation mesh routes are found on; by default the loaded city's.
  void SetNavMesh(const physics::NavMesh* mesh) { _navMesh = mesh; }
  /// The streets whose kerbs place the line in its lane; by default the loaded city's.
  void SetStreets(const physics::NavMeshInput* streets) { _streets = streets; }
  /// The corners of the line as last drawn (empty before the first route).
  const std::vector<engine::Vec3>& Points() const { return _points; }
  /// The corners of the last route found, as the mesh gave them (empty before the first route).
  const std::vector<engine::Vec3>& Route() const { return _route; }

  void Update() override;

private:
  engine::Vec3 FrontPoint() const;
  const physics::NavMesh* Mesh() const;
  const physics::NavMeshInput* Streets() const;
  engine::Handle<engine::LineRenderer> _lineRenderer;
  engine::Handle<engine::GameObject> _destination;
  const physics::NavMesh* _navMesh = nullptr;
  const physics::NavMeshInput* _streets = nullptr;
  std::vector<engine::Vec3> _route;
  std::vector<engine::Vec3> _points;
  // The ends and mesh of the last route search.
  bool _routed = false;
  const physics::NavMesh* _routedMesh = nullptr;
  engine::Vec3 _routedFrom{0.0f};
  engine::Vec3 _routedTo{0.0f};
};
