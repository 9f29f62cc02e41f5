#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

class TabButton;

/// Tabs over pages: one page and its tab picture show at a time.
class TabManager : public Toval::ComponentBase {
public:
  /// The pages, hidden all but the active one.
  std::vector<engine::Handle<engine::GameObject>> ContentList;
  /// The tabs, in index order.
  std::vector<engine::Handle<TabButton>> TabButtonList;

  void Start() override;
  /// Hides every page and shows every tab inactive, then shows tab `index` and its page.
  void ActiveTab(int index);
  /// The tab shown last (-1 before the first).
  int ActiveIndex() const { return _active; }
  bool WantsUpdate() const override { return false; }

private:
  int _active = -1;
};
