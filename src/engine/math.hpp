#pragma once
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

/// Rotation from Euler angles in degrees, applied about z first, then x, then y (y is outermost).
Quat EulerDegrees(const Vec3& euler);
/// Euler angles in degrees (z, then x, then y convention) of a rotation, each in [0, 360).
Vec3 ToEulerDegrees(const Quat& q);
/// Brings an angle in degrees into [0, 360).
float Wrap360(float degrees);
/// Brings an angle in degrees into (-180, 180].
float Wrap180(float degrees);
/// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
/// Linear interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float Clamp01(float v);

}  // namespace engine
