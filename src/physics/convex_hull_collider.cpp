#include "physics/convex_hull_collider.hpp"

#include "engine/log.hpp"
#include "physics/bullet_math.hpp"
#include "physics/shape_util.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {

BuiltShape ConvexHullCollider::CreateShape(const engine::Vec3& scale) const {
  BuiltShape out;
  if (Points.size() < 4) {
    engine::Log::Error("ConvexHullCollider on \"" + Name() + "\" has " + std::to_string(Points.size()) +
                       " points (needs 4 or more); using a 0.1 m box");
    out.Shape = MakeBox(engine::Vec3(0.05f));
    return out;
  }
  auto hull = std::make_unique<btConvexHullShape>();
  for (const auto& p : Points) hull->addPoint(ToBt(p * scale), false);
  hull->recalcLocalAabb();
  // The margin lies outside a hull's points; keep it thin so the surface stays where it was drawn.
  hull->setMargin(0.005f);
  out.Shape = std::move(hull);
  return out;
}

}  // namespace physics
