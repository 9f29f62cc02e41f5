/*
 * Switches pages by turning everything off before turning the chosen tab on, beginning with tab 0.
 */
#include "game/ui/tab_manager.hpp"

#include "game/ui/tab_button.hpp"

void TabManager::Start() { ActiveTab(0); }

void TabManager::ActiveTab(int index) {
  for (auto& c : ContentList)
    if (c) c->SetActive(false);
  for (auto& t : TabButtonList)
    if (t) t->SetActiveLook(false);
  // An index outside the list leaves every page hidden and _active at its old value.
  if (index < 0 || index >= static_cast<int>(TabButtonList.size())) return;
  TabButton* tab = TabButtonList[static_cast<std::size_t>(index)].Get();
  if (!tab) return;
  if (tab->TabContent) tab->TabContent->SetActive(true);
  tab->SetActiveLook(true);
  _active = index;
}
