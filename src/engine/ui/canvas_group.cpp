/*
 * Walks from the node up to the root, multiplying alphas and requiring all enabled groups to agree
 * on each flag.
 */
#include "engine/ui/canvas_group.hpp"

#include "engine/game_object.hpp"

namespace engine::ui {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& node) {
  Effect e;
  for (const GameObject* o = &node; o; o = o->Parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->Enabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Checked after the node's groups are all applied, so ignoreParentGroups cuts off only the
    // ancestors.
    if (stop) break;
  }
  return e;
}

}  // namespace engine::ui
