#pragma once
#include <string>

#include "engine/ui/graphic.hpp"

namespace engine::ui {

/// A picture (a sprite by name, or a plain colour when the name is empty), optionally partly filled.
class Image : public Graphic {
public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  /// Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  /// radial fills 0 bottom, 1 right, 2 top, 3 left (Radial90: the corners bottom-left, top-left, top-right, bottom-right).
  using FillOrigin = int;

  /// Sprite name in the renderer's atlases; empty draws a plain rectangle of the colour.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = 0;
  /// Radial fills run clockwise from the origin when set.
  bool fillClockwise = true;
  /// Keeps the sprite's proportions inside the rectangle instead of stretching it.
  bool preserveAspect = false;

  /// Fraction of the picture shown when the type is Filled, 0..1.
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);

private:
  float _fillAmount = 1.0f;
};

}  // namespace engine::ui
