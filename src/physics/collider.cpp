/*
 * Enters colliders into the physics world on enabling and takes them out on disabling or
 * destruction, doing nothing when no world exists.
 */
#include "physics/collider.hpp"

#include "physics/physics_world.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {
namespace {
std::uint64_t g_nextColliderId = 1;
}  // namespace

// Defined here because the header just forward-declares the Bullet types, and unique_ptr needs
// them complete to delete them.
BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() = default;

Collider::Collider() : _id(g_nextColliderId++) {}

Collider::~Collider() {
  if (_proxy)
    if (auto* w = PhysicsWorld::Get()) w->RemoveCollider(this, true);
}

void Collider::OnEnable() {
  if (auto* w = PhysicsWorld::Get()) w->AddCollider(this);
}

void Collider::OnDisable() {
  if (auto* w = PhysicsWorld::Get()) w->RemoveCollider(this);
}

void Collider::Refresh() {
  // An inactive collider needs no refresh, since its fields are read when it next enters the
  // world.
  if (auto* w = PhysicsWorld::Get(); w && IsActiveAndEnabled()) w->RefreshCollider(this);
}

}  // namespace physics
