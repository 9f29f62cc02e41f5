#pragma once
#include <cstdint>
#include <memory>

#include "engine/component.hpp"
#include "engine/math.hpp"

class btCollisionShape;
class btStridingMeshInterface;

namespace physics {

class Rigidbody;
class PhysicsWorld;
struct Proxy;

/// A Bullet shape with the mesh data it points into (triangle meshes only).
struct BuiltShape {
  BuiltShape();
  BuiltShape(BuiltShape&&) noexcept;
  BuiltShape& operator=(BuiltShape&&) noexcept;
  ~BuiltShape();
  std::unique_ptr<btCollisionShape> Shape;
  std::unique_ptr<btStridingMeshInterface> Mesh;
};

/// Base of every collision shape on a scene object. Its tag and layer are those of its object.
/// The collider belongs to the nearest active Rigidbody among its object and ancestors (a child
/// collider becomes part of that body's compound shape); without one it is static.
/// Shape fields are read when the collider enters the world (the physics step after it was
/// enabled) and again after Refresh().
class Collider : public engine::Component {
public:
  ~Collider() override;

  /// Offset of the shape's centre from the object's origin, in the object's local metres.
  engine::Vec3 Center{0.0f};
  /// A trigger reports overlaps (OnTriggerEnter/Exit) and never pushes anything.
  bool IsTrigger = false;
  /// Coulomb friction coefficient of the surface.
  float Friction = 0.6f;
  /// Restitution, 0 (no bounce) to 1.
  float Bounciness = 0.0f;

  /// Applies changed shape fields, trigger flag or object layer at the next physics step.
  void Refresh();
  /// The body this collider is part of, or nullptr when it is static or not in the world yet.
  Rigidbody* AttachedRigidbody() const { return _owner; }
  /// Unique id, in creation order (stable ordering of events and query results).
  std::uint64_t Id() const { return _id; }
  /// Whether the collider is currently part of the physics world.
  bool InWorld() const { return _proxy != nullptr; }

  /// The Bullet shape of this collider with the object's world scale applied.
  virtual BuiltShape CreateShape(const engine::Vec3& scale) const = 0;
  /// Whether the shape may move (triangle meshes are static only).
  virtual bool CanMove() const { return true; }

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

protected:
  Collider();

private:
  friend class PhysicsWorld;
  std::uint64_t _id;
  Proxy* _proxy = nullptr;       // world object holding the shape
  int _childIndex = -1;          // index in the proxy's compound, -1 when the proxy is this collider alone
  Rigidbody* _owner = nullptr;   // owning body while in the world
};

}  // namespace physics
