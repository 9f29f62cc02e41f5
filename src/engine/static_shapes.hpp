#pragma once
#include <functional>
#include <vector>

#include "engine/shape_renderer.hpp"

namespace engine {

/// Drawn-only shapes that never move, held by one component instead of a scene object each: the
/// renderer draws every one as it would a ShapeRenderer of the same kind and look, in its
/// instanced calls, and culls them one by one. A city's thousands of facade panels, road markings
/// and street-furniture parts then cost no scene objects and no transform walk each frame.
class StaticShapes : public Component {
public:
  /// One shape: the unit shape's placement in the world and its look.
  struct Shape {
    ShapeRenderer::Kind Kind = ShapeRenderer::Kind::Box;
    /// World matrix of the unit shape (its size and centre offset included).
    Mat4 Model{1.0f};
    Vec4 Color{1.0f};
    float Emissive = 0.0f;
    /// Prism only (see ShapeRenderer::Taper).
    Vec3 Taper{0.0f};
    bool CastShadows = true;
    int RenderLayer = 0;
    ShapeRenderer::Material Surface = ShapeRenderer::Material::Plain;
  };
  std::vector<Shape> Shapes;
  bool WantsUpdate() const override { return false; }
};

/// Moves the enabled ShapeRenderers under `group` (its descendants, active ones) into one
/// StaticShapes on `group` and destroys the objects left holding nothing (no child, no component
/// but those `spare` says may go with them): call it once the group is built and will never move
/// or change. Returns how many shapes it took.
int BakeStaticShapes(GameObject& group, const std::function<bool(const Component&)>& spare = {});

}  // namespace engine
