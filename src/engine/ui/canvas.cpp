#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void Canvas::Awake() { RequireRect(gameObject()); }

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
  return std::exp2(std::log2(ratio.x) * (1.0f - m) + std::log2(ratio.y) * m);
}

Vec2 Canvas::CanvasSize() const { return Engine::Get().input().ScreenSize / ScaleFactor(); }

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>())
    if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

Vec2 Canvas::WindowToScreen(Vec2 window) { return {window.x, Engine::Get().input().ScreenSize.y - window.y}; }
Vec2 Canvas::ScreenToWindow(Vec2 screen) { return {screen.x, Engine::Get().input().ScreenSize.y - screen.y}; }

}  // namespace engine::ui
