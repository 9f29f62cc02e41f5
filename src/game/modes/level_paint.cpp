/*
 * Multiplies the shape's alpha by each part's share, skipping parts whose renderer is gone.
 */
#include "game/modes/level_paint.hpp"

#include "game/modes/level_shape.hpp"

void LevelPaint::Apply() {
  const LevelShape* shape = Shape.Get();
  if (!shape) return;
  for (Part& p : Parts)
    if (auto* r = p.Renderer.Get()) r->Color = engine::Vec4(engine::Vec3(shape->Color), shape->Color.a * p.Alpha);
}
