/*
 * Tracks the awake canvases and works out how many screen pixels one canvas unit covers. Awake
 * adds a canvas to a shared registry and OnDestroy removes it, so RootCanvases can filter and sort
 * that list without a scene search. Nested canvases take their scale from the outermost one.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {
// Every awake canvas; finding them by searching the scene would visit the whole 3D world.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

void Canvas::Awake() {
  RequireRect(gameObject())._canvas = this;
  Registry().push_back(this);
}

void Canvas::OnDestroy() {
  // The link is cleared only while it still names this canvas, so another canvas's link survives.
  if (auto* rt = GetComponent<RectTransform>(); rt && rt->_canvas == this) rt->_canvas = nullptr;
  std::erase(Registry(), this);
}

bool Canvas::IsRootCanvas() const {
  for (GameObject* o = gameObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* found = this;
  for (GameObject* o = gameObject().Parent(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

float Canvas::ScaleFactor() const {
  if (!IsRootCanvas()) return const_cast<Canvas*>(this)->RootCanvas()->ScaleFactor();
  const Vec2 screen = Engine::Get().input().ScreenSize;
  // A zero size would otherwise lead to a division by zero or the logarithm of zero below.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const Vec2 ratio = screen / referenceResolution;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
      return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space makes 0.5 treat a doubling of width and a halving of height alike.
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Ratios of 2 and 0.5 with m at 0.5 have logarithms 1 and -1, which blend to 0 and give a scale
  // of 1; a plain average would give 1.25.
  return std::exp2(std::log2(ratio.x) * (1.0f - m) + std::log2(ratio.y) * m);
}

Vec2 Canvas::CanvasSize() const { return Engine::Get().input().ScreenSize / ScaleFactor(); }

std::vector<Canvas*> Canvas::RootCanvases() {
  struct Entry {
    Canvas* canvas;
    int sceneOrder;
  };
  std::vector<Entry> found;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) found.push_back({c, c->gameObject().Root()->SiblingIndex()});
  // Lower sortingOrder comes first, then the earlier root object in the scene; canvases equal in
  // both keep their registry order.
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.sceneOrder < b.sceneOrder;
  });
  std::vector<Canvas*> roots;
  for (auto& e : found) roots.push_back(e.canvas);
  return roots;
}

// Only y is flipped, so the same formula converts both ways: at a height of 1080, 100 becomes 980
// and 980 becomes 100.
Vec2 Canvas::WindowToScreen(Vec2 window) { return {window.x, Engine::Get().input().ScreenSize.y - window.y}; }
Vec2 Canvas::ScreenToWindow(Vec2 screen) { return {screen.x, Engine::Get().input().ScreenSize.y - screen.y}; }

}  // namespace engine::ui
