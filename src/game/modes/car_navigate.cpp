/*
 * Draws a guiding line on the ground from the car's front to a destination. SetDestination
 * prepares the line and forgets the old route; Update then searches the navigation mesh whenever
 * an end or the mesh has changed, and shifts the result into the right lane when street data is
 * available.
 */
#include "game/modes/car_navigate.hpp"

#include "engine/game_object.hpp"
#include "game/modes/lane_line.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/vehicle/cars.hpp"
#include "physics/nav_mesh.hpp"

void CarNavigate::SetDestination(engine::GameObject& destination) {
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!line) {
    line = GetComponent<engine::LineRenderer>();
    if (!line) line = gameObject().AddComponent<engine::LineRenderer>();
    _lineRenderer = line->GetHandle<engine::LineRenderer>();
  }
  line->Width = LineWidth;
  line->Color = engine::Vec4(0.0f, 1.0f, 1.0f, 1.0f);
  _route.clear();
  // Forces a search on the next Update, even if the new destination stands exactly where the old
  // one did.
  _routed = false;
  _destination = destination.GetHandle();
}

const physics::NavMesh* CarNavigate::Mesh() const {
  // A mesh set on this component takes precedence over the city's.
  if (_navMesh) return _navMesh;
  const VodidCity* city = VodidCity::InstanceIfExists();
  return city ? city->NavMesh.get() : nullptr;
}

const physics::NavMeshInput* CarNavigate::Streets() const {
  if (_streets) return _streets;
  const VodidCity* city = VodidCity::InstanceIfExists();
  return city ? &city->Streets : nullptr;
}

engine::Vec3 CarNavigate::FrontPoint() const {
  // A car without a head object, or an object that is no car, is routed from its own position.
  if (const Cars* car = GetComponent<Cars>())
    if (const engine::GameObject* head = car->CarHead.Get()) return head->transform().position();
  return transform().position();
}

void CarNavigate::Update() {
  const engine::GameObject* destination = _destination.Get();
  const physics::NavMesh* mesh = Mesh();
  engine::LineRenderer* line = _lineRenderer.Get();
  if (!destination || !mesh || !line) return;
  // The same ends on the same mesh give the same route: it is searched again only once one moved.
  const engine::Vec3 from = FrontPoint(), to = destination->transform().position();
  if (_routed && mesh == _routedMesh && from == _routedFrom && to == _routedTo) return;
  // Recorded before the search, so a failed one is not repeated every frame but waits until an end
  // or the mesh changes.
  _routed = true;
  _routedMesh = mesh;
  _routedFrom = from;
  _routedTo = to;
  std::vector<engine::Vec3> route = mesh->FindRoute(from, to);
  // Fewer than two points make no line, so the previous route and its drawing stay.
  if (route.size() < 2) return;
  _route = std::move(route);
  const physics::NavMeshInput* streets = Streets();
  _points = streets ? RightLaneLine(_route, FootprintKerbs(*streets)) : _route;
  line->Points = _points;
}
