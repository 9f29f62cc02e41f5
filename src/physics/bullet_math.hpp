#pragma once
#include "engine/math.hpp"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace physics {

/// glm vector to Bullet vector.
inline btVector3 ToBt(const engine::Vec3& v) { return btVector3(v.x, v.y, v.z); }
/// glm quaternion to Bullet quaternion.
inline btQuaternion ToBt(const engine::Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
/// Bullet vector to glm vector.
inline engine::Vec3 ToGlm(const btVector3& v) { return engine::Vec3(v.x(), v.y(), v.z()); }
/// Bullet quaternion to glm quaternion.
inline engine::Quat ToGlm(const btQuaternion& q) { return engine::Quat(q.w(), q.x(), q.y(), q.z()); }
/// A rigid placement (no scale) from a position and rotation.
inline btTransform MakeTransform(const engine::Vec3& position, const engine::Quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace physics
