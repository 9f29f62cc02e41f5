#include "engine/static_shapes.hpp"

#include "engine/game_object.hpp"

#include <vector>

namespace engine {

namespace {

// Takes the shapes of `o` and its descendants; true when `o` is left with nothing to keep. An
// inactive object is kept whole: it is hidden for a reason and may be shown again.
bool Take(GameObject& o, StaticShapes& into, int& taken, const std::function<bool(const Component&)>& spare) {
  if (!o.activeSelf()) return false;
  bool empty = true;
  std::vector<GameObject*> emptied;
  for (const auto& child : o.Children()) {
    if (Take(*child, into, taken, spare))
      emptied.push_back(child.get());
    else
      empty = false;
  }
  std::vector<ShapeRenderer*> baked;
  for (const auto& c : o.Components()) {
    auto* s = dynamic_cast<ShapeRenderer*>(c.get());
    if (!s && spare && spare(*c)) continue;
    // A generated mesh keeps its own shape: baked shapes hold unit shapes only.
    if (!s || !s->Enabled() || s->Shape == ShapeRenderer::Kind::Mesh) {
      empty = false;
      continue;
    }
    const Mat4 m = glm::translate(o.transform().LocalToWorld(), s->Center);
    into.Shapes.push_back({s->Shape, glm::scale(m, s->Size), s->Color, s->Emissive,
                           s->Shape == ShapeRenderer::Kind::Prism ? s->Taper : Vec3(0.0f), s->CastShadows,
                           s->RenderLayer, s->Surface});
    baked.push_back(s);
    ++taken;
  }
  // An object that stays loses its shapes and the children left empty; an empty one goes whole
  // with its parent.
  if (!empty) {
    for (ShapeRenderer* s : baked) o.DestroyComponent(s);
    for (GameObject* child : emptied) GameObject::Destroy(child);
  }
  return empty;
}

}  // namespace

int BakeStaticShapes(GameObject& group, const std::function<bool(const Component&)>& spare) {
  auto* baked = group.GetComponent<StaticShapes>();
  if (!baked) baked = group.AddComponent<StaticShapes>();
  int taken = 0;
  for (const auto& child : group.Children())
    if (Take(*child, *baked, taken, spare)) GameObject::Destroy(child.get());
  return taken;
}

}  // namespace engine
