/*
 * Looks up a graphic's rectangle and sorting canvas through its node and ancestors, and works out
 * the colour to paint.
 */
#include "engine/ui/graphic.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void Graphic::Awake() { RequireRect(gameObject()); }

RectTransform& Graphic::rectTransform() const {
  // A handle that yields nothing falls through to RequireRect, which refills the cache.
  if (RectTransform* rt = _rect.Get()) return *rt;
  RectTransform& rt = RequireRect(gameObject());
  _rect = rt.GetHandle<RectTransform>();
  return rt;
}

Canvas* Graphic::canvas() const {
  // The search begins at the graphic's own node, and canvases that do not sort their own batch are
  // passed over.
  for (GameObject* o = &gameObject(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->SortsOwnBatch()) return c;
  return nullptr;
}

Vec4 Graphic::DrawColor() const {
  Vec4 c = color * tint;
  c.a *= CanvasGroup::EffectOn(gameObject()).alpha;
  return c;
}

}  // namespace engine::ui
