#include "game/ads/ad_view_space.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ads/ads_manager.hpp"

using engine::Vec2;
using engine::ui::Rect;

namespace {
Rect Scaled(const Rect& r, float s) { return {r.x / s, r.y / s, r.width / s, r.height / s}; }
bool Spans(float a0, float a1, float b0, float b1) { return a0 < b1 && b0 < a1; }
}  // namespace

void AdViewSpace::Apply() {
  engine::ui::RectTransform& rt = engine::ui::RequireRect(gameObject());
  engine::ui::Canvas* canvas = rt.RootCanvas();
  AdsManager* ads = AdsManager::InstanceIfExists();
  const bool raise = BannerRoom == Room::RaiseBottom;
  const Vec2 current = raise ? rt.offsetMin() : rt.anchoredPosition;
  // Someone else placed the node since: their placement holds none of the room made here.
  if (_hasWritten && current != _written) _applied = Vec2(0.0f);
  const Vec2 resting = current - _applied;

  Vec2 want(0.0f);
  if (canvas && ads) {
    const float s = canvas->ScaleFactor();
    // The node's unscaled rectangle at its resting place, canvas units: a popup's scale-in must not
    // change how far it moves.
    const Rect local = rt.rect();
    const Vec2 pivot = rt.LocalToScreen(Vec2(0.0f)) / s - _applied;
    const Rect node{pivot.x + local.x, pivot.y + local.y, local.width, local.height};
    const Rect banner = Scaled(ads->BannerArea(), s);
    if (banner.width > 0 && Spans(node.x, node.x + node.width, banner.x, banner.x + banner.width)) {
      const float top = banner.y + banner.height + (raise ? 0.0f : Gap);
      want.y = std::max(0.0f, top - node.y);
    }
    const Rect mrec = Scaled(ads->MRecArea(), s);
    if (AvoidMRec && !raise && mrec.width > 0 && Spans(node.y, node.y + node.height, mrec.y, mrec.y + mrec.height)) {
      const float room = canvas->CanvasSize().x - Gap - (node.x + node.width);  // keep it on screen
      want.x = std::clamp(mrec.x + mrec.width + Gap - node.x, 0.0f, std::max(0.0f, room));
    }
  }
  if (raise) {
    rt.SetOffsetMin(Vec2(current.x, resting.y + want.y));
    _written = rt.offsetMin();
  } else {
    rt.anchoredPosition = resting + want;
    _written = rt.anchoredPosition;
  }
  _applied = want;
  _hasWritten = true;
}
