#pragma once
#include <cstdint>

#include "engine/math.hpp"

namespace engine {

class GameObject;

/// Placement of a scene object relative to its parent: position in metres, rotation, scale.
/// The world placement is cached and recomputed only when the local fields or a parent's
/// placement changed since it was last asked for.
class Transform {
public:
  explicit Transform(GameObject& owner) : _owner(owner) {}

  GameObject& gameObject() const { return _owner; }
  Transform* parent() const;

  Vec3 localPosition{0.0f};
  Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale{1.0f};

  /// Local Euler angles in degrees (z, then x, then y).
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation); }
  void SetLocalEulerAngles(const Vec3& e) { localRotation = EulerDegrees(e); }
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetEulerAngles(const Vec3& e) { SetRotation(EulerDegrees(e)); }

  Mat4 LocalMatrix() const;
  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

private:
  // Brings the cached world placement up to date with the local fields and the parent chain.
  void Refresh() const;

  GameObject& _owner;
  // The local fields, the parent and the parent's stamp the cache was computed from.
  mutable Vec3 _seenPosition{0.0f};
  mutable Quat _seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 _seenScale{1.0f};
  mutable const Transform* _seenParent = nullptr;
  mutable std::uint64_t _seenParentStamp = 0;
  // Changes whenever the cached world placement does; 0: never computed.
  mutable std::uint64_t _stamp = 0;
  mutable Mat4 _localMatrix{1.0f};
  mutable Mat4 _world{1.0f};
  mutable Quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 _worldScale{1.0f};
};

}  // namespace engine
