#pragma once
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine::ui {

class Canvas;
class RectTransform;

/// Something the renderer draws inside its node's rectangle; the base of Image and Text.
/// A graphic with raycastTarget set is what pointer hit-testing finds.
class Graphic : public Component {
public:
  /// Colour and opacity, RGBA 0..1.
  Vec4 color{1.0f};
  /// Whether pointers hit this graphic (and stop at it).
  bool raycastTarget = true;
  /// Multiplier a widget sets for press, hover and disabled feedback, RGBA 0..1.
  Vec4 tint{1.0f};

  RectTransform& rectTransform() const;
  /// The canvas whose sorting batch draws this graphic.
  Canvas* canvas() const;
  /// Colour times tint, with alpha times every CanvasGroup above; what the renderer should paint.
  Vec4 DrawColor() const;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

private:
  mutable Handle<RectTransform> _rect;  // cached: hit-testing asks for it on every event
};

}  // namespace engine::ui
