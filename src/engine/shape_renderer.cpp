#include "engine/shape_renderer.hpp"

#include "engine/game_object.hpp"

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
