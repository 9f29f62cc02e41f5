/*
 * Reads the rule objects and managers of the running scene into plain values. Each call looks them
 * up afresh, so a result is a snapshot and has to be fetched again to follow a light or a barrier.
 * Trigger rectangles are flattened to the ground plane and measured in their own frame. A manager,
 * light, barrier or car that is absent gives zero or false.
 */
#include "autopilot/license_view.hpp"

#include "engine/engine.hpp"
#include "game/modes/hud_license_manager.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/barrier_switch.hpp"
#include "game/modes/signal_check.hpp"
#include "game/modes/switch_open.hpp"
#include "game/modes/traffic_light.hpp"
#include "game/modes/traffic_light_collide.hpp"
#include "game/vehicle/cars.hpp"
#include "game/flow/game_manager.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autopilot {

namespace {

// The trigger rectangle of a rule object as it stands in the scene.
LicenseView::Area AreaOf(const engine::GameObject& o) {
  LicenseView::Area a;
  const engine::Vec3 p = o.transform().position();
  const engine::Vec3 f = o.transform().forward();
  a.Center = {p.x, p.z};
  // Yaw is measured from +z towards +x: a forward of (1, 0, 0) gives a quarter turn.
  a.Yaw = std::atan2(f.x, f.z);
  // Without a trigger shape Half stays zero and the area shrinks to its centre point; with
  // several, the last one counts.
  for (const LevelShape* s : o.GetComponents<LevelShape>())
    if (s->IsTrigger) a.Half = {0.5f * s->Size.x, 0.5f * s->Size.z};
  return a;
}

}  // namespace

float LicenseView::Area::Distance(Vec2 p) const {
  const Pose2 frame{Center.x, Center.y, Yaw};
  const Vec2 d = p - Center;
  const float along = glm::dot(d, frame.Forward()), across = glm::dot(d, frame.Side());
  // An axis on which the point lies within the half size adds nothing. With Half (1, 2), a point 4
  // across and 6 along leaves 3 and 4, so the distance is 5.
  const float dx = std::max(0.0f, std::fabs(across) - Half.x), dz = std::max(0.0f, std::fabs(along) - Half.y);
  return std::sqrt(dx * dx + dz * dz);
}

bool LicenseView::IsTest() { return LicenseLotManager::InstanceIfExists() != nullptr; }

int LicenseView::Score() {
  const HUDLicenseManager* hud = HUDLicenseManager::InstanceIfExists();
  return hud && IsTest() ? hud->Score() : 0;
}

int LicenseView::TimeLeft() {
  const HUDLicenseManager* hud = HUDLicenseManager::InstanceIfExists();
  return hud && IsTest() ? hud->Time() : 0;
}

bool LicenseView::Finished() {
  const LicenseLotManager* m = LicenseLotManager::InstanceIfExists();
  return m && m->IsFinished();
}

std::vector<LicenseView::Signal> LicenseView::Signals() {
  std::vector<Signal> out;
  for (SignalCheck* c : engine::Engine::Get().FindObjectsOfType<SignalCheck>())
    out.push_back({AreaOf(c->gameObject()), c->LightType == CarEnum::SignalLightType::Right});
  return out;
}

std::vector<LicenseView::StopLine> LicenseView::StopLines() {
  std::vector<StopLine> out;
  for (TrafficLightCollide* c : engine::Engine::Get().FindObjectsOfType<TrafficLightCollide>()) {
    const TrafficLight* light = c->TrafficLightParent.Get();
    // A line with no light linked reads as not red.
    out.push_back({AreaOf(c->gameObject()), light && light->IsRed()});
  }
  return out;
}

std::vector<LicenseView::Switch> LicenseView::Switches() {
  std::vector<Switch> out;
  for (SwitchOpen* s : engine::Engine::Get().FindObjectsOfType<SwitchOpen>()) {
    const BarrierSwitch* barrier = s->SwitchSource.Get();
    // Both the switch and the barrier must report open, so a barrier still moving counts as
    // closed.
    out.push_back({AreaOf(s->gameObject()), s->IsOpen() && barrier && barrier->IsStandingOpen()});
  }
  return out;
}

bool LicenseView::BarrierOpenNear(Vec2 p) {
  bool open = false;
  // Starting from the largest float lets the first pad win whatever its distance; on a tie the
  // earlier pad stays.
  float nearest = std::numeric_limits<float>::max();
  for (const Switch& s : Switches())
    if (const float d = s.Pad.Distance(p); d < nearest) {
      nearest = d;
      open = s.BarrierOpen;
    }
  return open;
}

bool LicenseView::SignalOn(bool right) {
  const Cars* car = GameManager::CurrentCar();
  const VehicleVisualEffects* fx = car ? car->CVisualEffects.Get() : nullptr;
  return fx && (right ? fx->IsSignalRightOn() : fx->IsSignalLeftOn());
}

}  // namespace autopilot
