#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/shape_renderer.hpp"

class LevelShape;

/// Paint whose colour follows its LevelShape at run time (a bay's outline and fill, its arrows):
/// each frame the shape's colour goes to every listed renderer, with that renderer's own alpha share.
class LevelPaint : public engine::Component {
public:
  /// One drawn part and the share of the shape's alpha it takes (the bay's fill is faint).
  struct Part {
    engine::Handle<engine::ShapeRenderer> Renderer;
    float Alpha = 1.0f;
  };
  /// The descriptor whose colour is read.
  engine::Handle<LevelShape> Shape;
  std::vector<Part> Parts;

  /// Copies the colour now (also run every frame).
  void Apply();
  void Start() override { Apply(); }
  void Update() override { Apply(); }
};
