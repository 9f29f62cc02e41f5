/*
 * Gives a built level its physics by walking the tree from the root, each object before its
 * children. For each LevelShape, AddTo adds a trigger box or the solid that SolidOf picks, and
 * IsDrivable decides the layer. Tags, surfaces and flags must be set beforehand, and a second call
 * would add a second set of colliders.
 */
#include "game/modes/level_colliders.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "game/modes/level_shape.hpp"
#include "game/vehicle/car_templates.hpp"
#include "physics/box_collider.hpp"
#include "physics/convex_hull_collider.hpp"
#include "physics/cylinder_collider.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {
/// Sides of the polygon that stands in for a cone's round base.
constexpr int kConeSides = 10;

physics::Collider* SolidOf(GameObject& o, const LevelShape& s) {
  switch (s.Kind) {
    case ShapeKind::Cone: {
      auto* c = o.AddComponent<physics::ConvexHullCollider>();
      // Points lie around the collider's own middle: a cone 0.4 wide and 0.7 high has a base ring
      // of radius 0.2 at -0.35 and its tip at +0.35.
      const float r = s.Size.x / 2, h = s.Size.y / 2;
      for (int i = 0; i < kConeSides; ++i) {
        const float a = 2 * engine::kPi * static_cast<float>(i) / kConeSides;
        c->Points.emplace_back(r * std::cos(a), -h, r * std::sin(a));
      }
      c->Points.emplace_back(0.0f, h, 0.0f);
      return c;
    }
    case ShapeKind::Wedge: {
      // Rising from nothing at local -z to its full height at +z, so a car drives up it.
      auto* c = o.AddComponent<physics::ConvexHullCollider>();
      const Vec3 e = s.Size / 2.0f;
      c->Points = {{-e.x, -e.y, -e.z}, {e.x, -e.y, -e.z}, {-e.x, -e.y, e.z},
                   {e.x, -e.y, e.z},   {-e.x, e.y, e.z},  {e.x, e.y, e.z}};
      return c;
    }
    case ShapeKind::Cylinder: {
      auto* c = o.AddComponent<physics::CylinderCollider>();
      c->Radius = s.Size.x / 2;
      c->Height = s.Size.y;
      return c;
    }
    default: {
      auto* c = o.AddComponent<physics::BoxCollider>();
      c->Size = s.Size;
      return c;
    }
  }
}

bool IsDrivable(const GameObject& o, const LevelShape& s) {
  // A ramp counts whatever its tag; a deck counts through its default tag, "Untagged".
  return !s.Surface.empty() || s.Kind == ShapeKind::Wedge || o.tag == "Untagged";
}

void AddTo(GameObject& o) {
  for (LevelShape* s : o.GetComponents<LevelShape>()) {
    if (s->IsTrigger) {
      auto* t = o.AddComponent<physics::BoxCollider>();
      t->Size = s->Size;
      t->Center = s->Center;
      t->IsTrigger = true;
    } else if (s->Collides) {
      physics::Collider* c = SolidOf(o, *s);
      // Set here for all solids, since SolidOf shapes them around zero.
      c->Center = s->Center;
      if (IsDrivable(o, *s)) o.layer = kGroundLayer;
    }
  }
  for (const auto& child : o.Children()) AddTo(*child);
}
}  // namespace

void AddLevelColliders(GameObject* root) {
  if (root) AddTo(*root);
}
