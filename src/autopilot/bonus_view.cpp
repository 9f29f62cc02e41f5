/*
 * Answers each query from the live scene and stores nothing, so a result is good for the moment of
 * the call. World positions are flattened to (x, z). Without a BonusManager the counts are 0 and
 * the box list is empty.
 */
#include "autopilot/bonus_view.hpp"

#include "autopilot/lift_view.hpp"
#include "engine/engine.hpp"
#include "game/modes/bonus_box.hpp"
#include "game/modes/bonus_manager.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/death_point.hpp"
#include "game/modes/level_shape.hpp"

#include <cmath>

namespace autopilot {

namespace {
Vec2 Ground(const engine::GameObject& o) {
  const engine::Vec3 p = o.transform().position();
  return {p.x, p.z};
}
}  // namespace

bool BonusView::IsCourse() { return BonusManager::InstanceIfExists() != nullptr; }

int BonusView::Collected() {
  const BonusManager* m = BonusManager::InstanceIfExists();
  return m ? m->Index() : 0;
}

int BonusView::BoxCount() {
  const BonusManager* m = BonusManager::InstanceIfExists();
  return m ? m->BoxCount() : 0;
}

std::vector<BonusView::Box> BonusView::Boxes() {
  std::vector<Box> out;
  const BonusManager* m = BonusManager::InstanceIfExists();
  if (!m) return out;
  for (const auto& h : m->BonusBoxList) {
    const BonusBox* b = h.Get();
    // Skips handles that no longer lead to a box as well as boxes already taken.
    if (!b || b->IsTaken()) continue;
    Box box{Ground(b->gameObject()), false};
    LiftView::Lift lift;
    // The height test comes first, so a lift is searched for only when the box is raised; a raised
    // box without a lift is treated like one on the ground.
    box.UpALift = b->transform().position().y > LiftView::kRaised && LiftView::LiftTo(box.At, lift);
    out.push_back(box);
  }
  return out;
}

std::vector<LicenseView::Area> BonusView::DeathZones() {
  std::vector<LicenseView::Area> out;
  for (DeathPoint* d : engine::Engine::Get().FindObjectsOfType<DeathPoint>()) {
    LicenseView::Area a;
    const engine::GameObject& o = d->gameObject();
    const engine::Vec3 f = o.transform().forward();
    a.Center = Ground(o);
    // Yaw from the forward vector, 0 along +z, matching the driver's headings.
    a.Yaw = std::atan2(f.x, f.z);
    // The trigger shape gives the zone its extent, halved because Area holds half sizes: a 6 by 4
    // m trigger gives {3, 2}. Without a trigger, Half keeps its default.
    for (const LevelShape* s : o.GetComponents<LevelShape>())
      if (s->IsTrigger) a.Half = {0.5f * s->Size.x, 0.5f * s->Size.z};
    out.push_back(a);
  }
  return out;
}

std::vector<Vec2> BonusView::Enemies() {
  std::vector<Vec2> out;
  for (CarEnemy* e : engine::Engine::Get().FindObjectsOfType<CarEnemy>()) out.push_back(Ground(e->gameObject()));
  return out;
}

}  // namespace autopilot
