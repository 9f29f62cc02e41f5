/*
 * Turns a click into an index for the TabManager found among the parents on waking, by searching
 * the manager's TabButtonList for this tab; without a manager or a list entry the click does
 * nothing.
 */
#include "game/ui/tab_button.hpp"

#include "engine/ui/image.hpp"
#include "game/ui/tab_manager.hpp"

void TabButton::Awake() {
  ComponentBase::Awake();
  if (TabManager* m = gameObject().GetComponentInParent<TabManager>()) _manager = m->GetHandle<TabManager>();
}

void TabButton::OnPointerClick(engine::ui::PointerEventData&) {
  TabManager* m = _manager.Get();
  if (!m) return;
  for (std::size_t i = 0; i < m->TabButtonList.size(); ++i)
    if (m->TabButtonList[i].Get() == this) m->ActiveTab(static_cast<int>(i));
}

void TabButton::SetActiveLook(bool active) {
  if (Image) Image->sprite = active ? TabActiveSprite : TabDeActiveSprite;
}
