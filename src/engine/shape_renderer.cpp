/*
 * Creates child objects that carry a shape, and projects world points into a camera's view.
 */
#include "engine/shape_renderer.hpp"

#include "engine/game_object.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeRenderer* AddShape(GameObject* parent, const std::string& name, ShapeRenderer::Kind kind,
                        const Vec3& localPosition, const Vec3& size, const Vec4& color, float emissive) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().localPosition = localPosition;
  auto* shape = go->AddComponent<ShapeRenderer>();
  shape->Shape = kind;
  shape->Size = size;
  shape->Color = color;
  shape->Emissive = emissive;
  return shape;
}

}  // namespace engine

namespace engine {

Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const {
  // The renderer's view: left-handed, looking along the camera's +z with +x on the right.
  const Transform& t = transform();
  const Vec3 eye = t.position();
  const Mat4 proj = glm::perspectiveLH_NO(glm::radians(FieldOfView), std::max(1e-3f, aspect), Near, Far);
  const Vec4 clip = proj * glm::lookAtLH(eye, eye + t.forward(), t.up()) * Vec4(world, 1.0f);
  // Keeps the division finite for points in the plane of the eye.
  const float w = std::fabs(clip.w) < 1e-6f ? 1e-6f : clip.w;
  // Maps -1..1 to 0..1, so 0.5 becomes 0.75, or 0.25 when mirrored. Behind the camera z is
  // negative and x and y come out flipped, so check z first.
  Vec3 v(0.5f + 0.5f * clip.x / w, 0.5f + 0.5f * clip.y / w, glm::dot(world - eye, t.forward()));
  if (Mirrored) v.x = 1.0f - v.x;
  return v;
}

}  // namespace engine
