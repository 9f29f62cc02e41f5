#include "engine/ui/layout_rebuilder.hpp"

#include <vector>

#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {
void Walk(GameObject& node, std::vector<IAfterLayout*>& after) {
  if (!node.activeInHierarchy()) return;
  if (auto* rt = node.GetComponent<RectTransform>()) {
    for (ContentSizeFitter* f : node.GetComponents<ContentSizeFitter>())
      if (f->Enabled()) f->Fit();
    rt->Sync();
    for (LayoutGroup* g : node.GetComponents<LayoutGroup>())
      if (g->Enabled()) g->Arrange();
  }
  for (Component* c : node.GetComponents<Component>())
    if (auto* a = dynamic_cast<IAfterLayout*>(c); a && c->Enabled()) after.push_back(a);
  const auto children = node.Children();
  for (auto& ch : children) Walk(*ch, after);
}

void Run(GameObject& root) {
  if (auto* p = root.Parent())
    if (auto* prt = p->GetComponent<RectTransform>()) prt->SyncChain();
  std::vector<IAfterLayout*> after;
  Walk(root, after);
  for (IAfterLayout* a : after) a->OnAfterLayout();
}
}  // namespace

void LayoutRebuilder::LayoutAll() {
  for (Canvas* c : Canvas::RootCanvases()) Run(c->gameObject());
}

void LayoutRebuilder::LayoutSubtree(GameObject& root) { Run(root); }

}  // namespace engine::ui
