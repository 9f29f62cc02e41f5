#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/ui/event_handlers.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
}
class TabManager;

/// A tab of a TabManager: its picture shows whether it is the active one; a click activates it.
class TabButton : public Toval::ComponentBase, public engine::ui::IPointerClickHandler {
public:
  /// The tab's own picture.
  engine::Handle<engine::ui::Image> Image;
  /// Sprite while active.
  std::string TabActiveSprite;
  /// Sprite while not active.
  std::string TabDeActiveSprite;
  /// The page this tab shows.
  engine::Handle<engine::GameObject> TabContent;

  void Awake() override;
  void OnPointerClick(engine::ui::PointerEventData& eventData) override;
  /// Shows the tab as active or not.
  void SetActiveLook(bool active);
  /// The manager found among the parents.
  TabManager* Manager() const { return _manager.Get(); }
  bool WantsUpdate() const override { return false; }

private:
  engine::Handle<TabManager> _manager;
};
