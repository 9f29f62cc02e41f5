/*
 * Runs the layout as one top-down walk per root, followed by a round of callbacks. Run first
 * brings the ancestors up to date, Walk then sizes, positions and arranges each active node before
 * its children, and collects the IAfterLayout parts it meets. Those are called only when the whole
 * subtree is placed. Each RectTransform caches its node's layout parts, so the walk need not
 * search the components every time.
 */
#include "engine/ui/layout_rebuilder.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void LayoutRebuilder::FindParts(RectTransform& rt) {
  GameObject& node = rt.gameObject();
  // The lists hold raw component pointers and are valid only for the component version they were
  // built from.
  if (rt._partsVersion == node.ComponentsVersion()) return;
  rt._partsVersion = node.ComponentsVersion();
  rt._fitters.clear();
  rt._groups.clear();
  rt._afterLayout.clear();
  for (auto& c : node.Components()) {
    if (dynamic_cast<ContentSizeFitter*>(c.get())) rt._fitters.push_back(c.get());
    if (dynamic_cast<LayoutGroup*>(c.get())) rt._groups.push_back(c.get());
    if (auto* a = dynamic_cast<IAfterLayout*>(c.get())) rt._afterLayout.emplace_back(c.get(), a);
  }
}

// Indexed loops: a part's work may, in principle, lay out again and refresh these lists.
void LayoutRebuilder::Walk(GameObject& node, const Rect* parentRect, std::vector<IAfterLayout*>& after) {
  // An inactive node ends the walk for its whole subtree.
  if (!node.activeInHierarchy()) return;
  Rect own;
  const Rect* ownPtr = nullptr;
  if (auto* rt = node.GetComponent<RectTransform>()) {
    FindParts(*rt);
    for (std::size_t i = 0; i < rt->_fitters.size(); ++i)
      if (Component* f = rt->_fitters[i]; f->Enabled() && !f->IsDestroyed()) static_cast<ContentSizeFitter*>(f)->Fit();
    // Fitting comes before this because it may change the size the rectangle is computed from;
    // arranging comes after because groups divide up the finished rectangle.
    rt->SyncInParent(parentRect);
    own = rt->RectInParent(parentRect);
    ownPtr = &own;
    for (std::size_t i = 0; i < rt->_groups.size(); ++i)
      if (Component* g = rt->_groups[i]; g->Enabled() && !g->IsDestroyed()) static_cast<LayoutGroup*>(g)->Arrange();
    for (auto [c, a] : rt->_afterLayout)
      if (c->Enabled() && !c->IsDestroyed()) after.push_back(a);
  } else {
    // Without a RectTransform there is no cache, so the components are searched on each pass, and
    // the children get no parent rectangle.
    for (auto& c : node.Components())
      if (auto* a = dynamic_cast<IAfterLayout*>(c.get()); a && c->Enabled() && !c->IsDestroyed()) after.push_back(a);
  }
  // Indexed, not a copy: copying the children's shared pointers each frame cost more than the layout.
  // Nothing in a layout pass destroys an object (that waits for the end of the frame).
  const auto& children = node.Children();
  // Children come last because a group has just rewritten their anchors, positions and sizes.
  for (std::size_t i = 0; i < children.size(); ++i) Walk(*children[i], ownPtr, after);
}

void LayoutRebuilder::Run(GameObject& root) {
  Rect parent;
  const Rect* parentPtr = nullptr;
  if (auto* p = root.Parent())
    if (auto* prt = p->GetComponent<RectTransform>()) {
      // The walk starts at the root given, so stale ancestors would otherwise yield a wrong parent
      // rectangle.
      prt->SyncChain();
      parent = prt->rect();
      parentPtr = &parent;
    }
  std::vector<IAfterLayout*> after;
  Walk(root, parentPtr, after);
  for (IAfterLayout* a : after) a->OnAfterLayout();
}

void LayoutRebuilder::LayoutAll() {
  for (Canvas* c : Canvas::RootCanvases()) Run(c->gameObject());
}

void LayoutRebuilder::LayoutSubtree(GameObject& root) { Run(root); }

}  // namespace engine::ui
