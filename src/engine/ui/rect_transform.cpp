/*
 * Turns anchors, pivot, sizeDelta and anchoredPosition into rectangles, Transform positions and
 * screen matrices. Sizes are worked out on demand by recursing up the parents, ending at a node
 * with its own root canvas or with no parent rectangle. Positions are written into the Transform
 * by the sync methods, so the screen-space queries sync the ancestor chain before they read the
 * matrix.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

RectTransform& RequireRect(GameObject& node) {
  if (auto* rt = node.GetComponent<RectTransform>()) return *rt;
  return *node.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
  GameObject* p = gameObject().Parent();
  if (!p) return nullptr;
  // An empty handle is looked up again on each call, so a RectTransform the parent gains later is
  // still found.
  if (p != _parentSeen || !_parentRect) {
    _parentSeen = p;
    auto* rt = p->GetComponent<RectTransform>();
    _parentRect = rt ? rt->GetHandle<RectTransform>() : Handle<RectTransform>{};
  }
  return _parentRect.Get();
}

Canvas* RectTransform::OwnRootCanvas() const { return _canvas && _canvas->IsRootCanvas() ? _canvas : nullptr; }

Canvas* RectTransform::RootCanvas() const {
  // The walk goes on to the top and the last canvas found wins, so a nested canvas yields the
  // outermost one.
  Canvas* found = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->Parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

Rect RectTransform::RectInParent(const Rect* parentRect) const {
  Vec2 size;
  // A node carrying a root canvas takes its rectangle from the window, not from anchors.
  if (Canvas* c = OwnRootCanvas())
    size = c->CanvasSize();
  else
    size = (parentRect ? parentRect->size() : Vec2(0.0f)) * (anchorMax - anchorMin) + sizeDelta;
  // With a parent 800 wide, anchors 0 to 1, sizeDelta.x -40 and pivot 0.5, the width is 760 and x
  // is -380.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() {
  if (OwnRootCanvas()) return RectInParent(nullptr);
  RectTransform* p = ParentRect();
  if (!p) return RectInParent(nullptr);
  const Rect pr = p->rect();
  return RectInParent(&pr);
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Moves the lower-left corner and leaves the upper-right one in place: with pivot 0.5 and d = 10
  // the size shrinks by 10 and the pivot moves by 5.
  const Vec2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += d * (Vec2(1.0f) - pivot);
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += d * pivot;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max, Vec2 pivotPoint) {
  // The size depends on the anchors, so it must be read before they change.
  const Vec2 size = Size();
  anchorMin = min;
  anchorMax = max;
  pivot = pivotPoint;
  SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

void RectTransform::Stretch() {
  anchorMin = Vec2(0.0f);
  anchorMax = Vec2(1.0f);
  anchoredPosition = Vec2(0.0f);
  sizeDelta = Vec2(0.0f);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  RectTransform* p = ParentRect();
  const float parentSize = p ? p->Size()[i] : 0.0f;
  // For size 500 in a parent 800 wide with anchors 0.25 to 0.75, the span gives 400 and sizeDelta
  // becomes 100.
  sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Sync() {
  RectTransform* p = ParentRect();
  if (!p) return SyncInParent(nullptr);
  const Rect pr = p->rect();
  SyncInParent(&pr);
}

void RectTransform::SyncInParent(const Rect* parentRect) {
  Transform& t = transform();
  if (Canvas* c = OwnRootCanvas()) {
    const Vec2 screen = Engine::Get().input().ScreenSize;
    const float s = c->ScaleFactor();
    t.localPosition = Vec3(screen * pivot, 0.0f);
    t.localScale = Vec3(s, s, 1.0f);
    // The window decides where a root canvas sits, so a position set on it is discarded.
    anchoredPosition = Vec2(0.0f);
    _syncedLocal = Vec2(t.localPosition);
    _synced = true;
    return;
  }
  const Vec2 current(t.localPosition);
  // If 50 was written last and a tween has since put 70 there, anchoredPosition grows by 20.
  // Before the first sync there is nothing to compare with, so the Transform's position is simply
  // overwritten.
  if (_synced && current != _syncedLocal) anchoredPosition += current - _syncedLocal;
  Vec2 reference(0.0f);
  if (parentRect) reference = parentRect->min() + parentRect->size() * (anchorMin + (anchorMax - anchorMin) * pivot);
  const Vec2 want = reference + anchoredPosition;
  t.localPosition.x = want.x;
  t.localPosition.y = want.y;
  _syncedLocal = want;
  _synced = true;
}

void RectTransform::SyncChain() {
  if (RectTransform* p = ParentRect()) p->SyncChain();
  Sync();
}

Mat4 RectTransform::LocalToScreenMatrix() {
  SyncChain();
  return transform().LocalToWorld();
}

Vec2 RectTransform::LocalToScreen(Vec2 local) {
  return Vec2(LocalToScreenMatrix() * Vec4(local, 0.0f, 1.0f));
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) {
  const Mat4 m = LocalToScreenMatrix();
  const Rect r = rect();
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = Vec3(m * Vec4(local[i], 0.0f, 1.0f));
}

std::array<Vec2, 4> RectTransform::ScreenCorners() {
  Vec3 c[4];
  GetWorldCorners(c);
  return {Vec2(c[0]), Vec2(c[1]), Vec2(c[2]), Vec2(c[3])};
}

Vec2 RectTransform::ScreenCenter() { return LocalToScreen(rect().center()); }

Rect RectTransform::CanvasRect() {
  const auto corners = ScreenCorners();
  Canvas* root = RootCanvas();
  const float s = root ? root->ScaleFactor() : 1.0f;
  std::array<Vec2, 4> canvas;
  // Both spaces have their origin at the bottom-left, so dividing by the scale is enough.
  for (int i = 0; i < 4; ++i) canvas[i] = corners[i] / s;
  return Rect::Bounding(canvas.begin(), canvas.end());
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) { return ScreenToLocal(LocalToScreenMatrix(), screen, local); }

bool RectTransform::ScreenToLocal(const Mat4& localToScreen, Vec2 screen, Vec2& local) {
  // The screen point is a ray along z; find where it meets the node's plane (local z = 0).
  const Mat4 inv = glm::inverse(localToScreen);
  const Vec4 a = inv * Vec4(screen, 0.0f, 1.0f);
  // With w = 0 this is a direction, so the matrix's translation does not affect it.
  const Vec4 b = inv * Vec4(0.0f, 0.0f, 1.0f, 0.0f);
  if (std::abs(b.z) < 1e-6f) return false;
  // Solves a.z + z * b.z = 0: a.z = 4 and b.z = 2 give z = -2.
  const float z = -a.z / b.z;
  local = Vec2(a) + Vec2(b) * z;
  // A matrix that cannot be inverted, such as one with zero scale, can give infinities or NaN,
  // which are rejected here.
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) {
  Vec2 local;
  return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace engine::ui
