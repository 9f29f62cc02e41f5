#pragma once
#include <memory>
#include <utility>

#include "engine/math.hpp"

#include <btBulletCollisionCommon.h>

namespace physics {

/// Smallest extent a shape may have, metres (degenerate sizes would break the collision tests).
inline constexpr float kMinShapeSize = 0.001f;

/// The size, raised to kMinShapeSize.
float PositiveSize(float size);
/// Largest absolute component of a scale.
float MaxAbs(const engine::Vec3& v);
/// Scale along `axis` and the largest scale across it.
std::pair<float, float> AxisScales(const engine::Vec3& scale, int axis);
/// A box of the given half extents with a collision margin that fits inside it.
std::unique_ptr<btCollisionShape> MakeBox(const engine::Vec3& halfExtents);
/// Shrinks the default margin of a polyhedral shape whose smallest half extent is `minHalf`.
void FitMargin(btCollisionShape& shape, float minHalf);

}  // namespace physics
