/*
 * Flattens the canvas trees into one ordered list of graphics. Each root canvas opens a batch, and
 * a depth-first walk fills it while passing a WalkState down by value, so what a node changes
 * reaches its descendants but not its siblings. An enabled nested canvas with overrideSorting
 * opens a batch of its own. Finish then sorts the batches and joins them.
 */
#include "engine/ui/draw_list.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {

struct WalkState {
  Mat4 toScreen{1.0f};  // of the parent
  bool hasParentRect = false;
  Rect parentRect;
  float alpha = 1.0f;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

struct Batch {
  Canvas* canvas;
  int order;
  std::size_t sequence;
  std::vector<DrawItem> items;
};

class Collector {
public:
  void AddBatch(Canvas* canvas, const WalkState& inherited) {
    const std::size_t index = _batches.size();
    // The batch is referred to by index because nested canvases append to _batches during the
    // walk, and growth of the vector would invalidate a reference.
    _batches.push_back({canvas, canvas->sortingOrder, index, {}});
    Walk(canvas->gameObject(), inherited, index, true);
  }

  void AddRoot(Canvas* canvas) {
    WalkState state;
    // Walk multiplies in the canvas node's own matrix, so the starting point is its parent's.
    if (GameObject* p = canvas->gameObject().Parent()) state.toScreen = p->transform().LocalToWorld();
    AddBatch(canvas, state);
  }

  std::vector<DrawItem> Finish() {
    std::stable_sort(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) {
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<DrawItem> out;
    for (auto& b : _batches) out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
  }

private:
  void Walk(GameObject& node, WalkState state, std::size_t batch, bool batchRoot) {
    if (!node.activeInHierarchy()) return;
    if (!batchRoot)
      if (auto* c = node.GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) {
        // A canvas sorted on its own (an open dropdown list) is not clipped by masks above it.
        WalkState own = state;
        own.clipped = false;
        AddBatch(c, own);
        return;
      }
    if (auto* rt = node.GetComponent<RectTransform>()) {
      const Rect* parent = state.hasParentRect ? &state.parentRect : nullptr;
      rt->SyncInParent(parent);
      state.parentRect = rt->RectInParent(parent);
      state.hasParentRect = true;
    } else {
      // Graphics and masks on a node without a rectangle are skipped, and a RectTransform directly
      // below it is placed with no parent rectangle.
      state.hasParentRect = false;
    }
    state.toScreen = state.toScreen * node.transform().LocalMatrix();
    for (CanvasGroup* g : node.GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      // With 0.5 inherited and a single group of 0.8 here, the subtree gets 0.8 instead of 0.4.
      if (g->ignoreParentGroups) state.alpha = 1.0f, state.blocks = true;
      state.alpha *= g->alpha;
      state.blocks = state.blocks && g->blocksRaycasts;
    }
    for (Graphic* gr : node.GetComponents<Graphic>())
      if (gr->Enabled() && state.hasParentRect)
        _batches[batch].items.push_back({gr, state.parentRect, state.toScreen, _batches[batch].canvas, state.alpha,
                                         state.blocks, state.clipped, state.clip});
    // Comes after the node's own graphics are queued, so a mask clips its descendants but not
    // itself.
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->Enabled() && state.hasParentRect) {
      const Rect& r = state.parentRect;
      const Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
      Vec2 screen[4];
      for (int i = 0; i < 4; ++i) screen[i] = Vec2(state.toScreen * Vec4(local[i], 0.0f, 1.0f));
      // The clip is an upright box around the four transformed corners, so a rotated mask clips to
      // its bounding box.
      const Rect bounds = Rect::Bounding(std::begin(screen), std::end(screen));
      state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
      state.clipped = true;
    }
    const auto& children = node.Children();
    for (std::size_t i = 0; i < children.size(); ++i) Walk(*children[i], state, batch, false);
  }

  std::vector<Batch> _batches;
};

}  // namespace

std::vector<DrawItem> DrawList::Collect() {
  Collector collector;
  for (Canvas* c : Canvas::RootCanvases()) collector.AddRoot(c);
  return collector.Finish();
}

}  // namespace engine::ui
