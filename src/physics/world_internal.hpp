#pragma once
// Internal bookkeeping of the physics world, shared by its implementation files only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.hpp"
#include "physics/collider.hpp"

#include <btBulletDynamicsCommon.h>

namespace physics {

class Rigidbody;

/// One Bullet collision object of the world and the colliders it stands for.
struct Proxy {
  std::unique_ptr<btCollisionObject> Object;  // a btRigidBody for a body's own proxy
  std::unique_ptr<btCompoundShape> Compound;  // a body's solid colliders
  std::vector<BuiltShape> Shapes;             // the child shapes, or the single shape
  std::vector<Collider*> Colliders;           // compound children by index, or the one collider
  Rigidbody* Body = nullptr;                  // owning body; nullptr for a static collider
  bool IsCompound = false;                    // Colliders are indexed by Bullet's child index
  bool HasTrigger = false;                    // a single trigger collider
  bool IsStatic = true;                       // never moved by physics (static collider or static body)
  bool IsDynamic = false;                     // a dynamic body's own proxy
  std::uint32_t Layers = 0;                   // layer bits of its colliders
  std::uint32_t Touches = 0;                  // layers any of its colliders touches
  btTransform Offset = btTransform::getIdentity();  // trigger proxy: placement in the body frame
  engine::Mat4 LastPose{0.0f};                // static collider: world matrix last read

  /// The collider of a contact point's child index (nullptr when none).
  Collider* ColliderAt(int index) const {
    if (!IsCompound) return Colliders.empty() ? nullptr : Colliders[0];
    return index >= 0 && index < static_cast<int>(Colliders.size()) ? Colliders[index] : nullptr;
  }
};

/// The proxy behind a Bullet object (nullptr for objects the world does not own).
inline Proxy* ProxyOf(const btCollisionObject* o) { return o ? static_cast<Proxy*>(o->getUserPointer()) : nullptr; }

}  // namespace physics
