#include "engine/ui/layout_rebuilder.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {
// `parentRect` is the parent's rectangle, nullptr when the parent is no UI node.
void Walk(GameObject& node, const Rect* parentRect, std::vector<IAfterLayout*>& after) {
  if (!node.activeInHierarchy()) return;
  Rect own;
  const Rect* ownPtr = nullptr;
  if (auto* rt = node.GetComponent<RectTransform>()) {
    for (ContentSizeFitter* f : node.GetComponents<ContentSizeFitter>())
      if (f->Enabled()) f->Fit();
    rt->SyncInParent(parentRect);
    own = rt->RectInParent(parentRect);
    ownPtr = &own;
    for (LayoutGroup* g : node.GetComponents<LayoutGroup>())
      if (g->Enabled()) g->Arrange();
  }
  for (auto& c : node.Components())
    if (auto* a = dynamic_cast<IAfterLayout*>(c.get()); a && c->Enabled() && !c->IsDestroyed()) after.push_back(a);
  const auto children = node.Children();
  for (auto& ch : children) Walk(*ch, ownPtr, after);
}

void Run(GameObject& root) {
  Rect parent;
  const Rect* parentPtr = nullptr;
  if (auto* p = root.Parent())
    if (auto* prt = p->GetComponent<RectTransform>()) {
      prt->SyncChain();
      parent = prt->rect();
      parentPtr = &parent;
    }
  std::vector<IAfterLayout*> after;
  Walk(root, parentPtr, after);
  for (IAfterLayout* a : after) a->OnAfterLayout();
}
}  // namespace

void LayoutRebuilder::LayoutAll() {
  for (Canvas* c : Canvas::RootCanvases()) Run(c->gameObject());
}

void LayoutRebuilder::LayoutSubtree(GameObject& root) { Run(root); }

}  // namespace engine::ui
