/*
 * Computes world placement on demand: writing a local field notifies nobody, and a world read
 * calls Refresh, which first refreshes the parent chain and then compares the inputs it last used
 * with the current ones. A change anywhere above reaches a child through the parent's stamp. The
 * setters convert a world value into the parent's space and write the local field only.
 */
#include "engine/transform.hpp"

#include "engine/game_object.hpp"

#include <cstring>

namespace engine {
namespace {
// Bit for bit, so a cached placement is exactly the one a fresh computation would give (signed zeros too).
template <typename T>
bool Same(const T& a, const T& b) {
  // A NaN field also matches itself here, so it does not force a recompute on each read.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Stamps are unique over all transforms, so a new parent never passes for the one it replaced.
std::uint64_t g_nextStamp = 0;
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = _owner.Parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Refresh() const {
  const Transform* p = parent();
  // The parent goes first, because its stamp and world values are read below.
  if (p) p->Refresh();
  const std::uint64_t parentStamp = p ? p->_stamp : 0;
  // The zero check forces the first computation even when the fields still hold their defaults.
  if (_stamp != 0 && p == _seenParent && parentStamp == _seenParentStamp && Same(localPosition, _seenPosition) &&
      Same(localRotation, _seenRotation) && Same(localScale, _seenScale))
    return;
  _seenPosition = localPosition;
  _seenRotation = localRotation;
  _seenScale = localScale;
  _seenParent = p;
  _seenParentStamp = parentStamp;
  // A new stamp makes the children recompute on their next read.
  _stamp = ++g_nextStamp;
  Mat4 m = glm::translate(Mat4(1.0f), localPosition);
  m = m * glm::mat4_cast(localRotation);
  _localMatrix = glm::scale(m, localScale);
  _world = p ? p->_world * _localMatrix : _localMatrix;
  _worldRotation = p ? glm::normalize(p->_worldRotation * localRotation) : localRotation;
  _worldScale = p ? p->_worldScale * localScale : localScale;
}

Mat4 Transform::LocalMatrix() const {
  Refresh();
  return _localMatrix;
}

Mat4 Transform::LocalToWorld() const {
  Refresh();
  return _world;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  // With an unrotated, unscaled parent at x = 10, world x = 12 is stored as local x = 2.
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  Refresh();
  return _worldRotation;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
}

Vec3 Transform::lossyScale() const {
  Refresh();
  return _worldScale;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Refresh();
  return Vec3(_world * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

}  // namespace engine
