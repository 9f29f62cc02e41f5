#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/event_handlers.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
}

/// One of a group of buttons of which the last pressed is highlighted (tab rows).
class ButtonGroupUI : public Toval::ComponentBase, public engine::ui::IPointerDownHandler {
public:
  /// Buttons with the same id form a group.
  int GroupId = 0;
  /// The picture painted with the group colours.
  engine::Handle<engine::ui::Image> ButtonImage;
  /// Whether the other buttons of the group are painted ColorCurrent on a press.
  bool IsColor = true;
  /// Colour of the buttons not chosen.
  engine::Vec4 ColorCurrent{1.0f};
  /// Colour of the chosen button.
  engine::Vec4 ColorActive{1.0f};

  void OnEnable() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  /// Paints the group as after a press of this button, without the sound.
  void Activate();
  /// The group found on first enable (itself included).
  const std::vector<engine::Handle<ButtonGroupUI>>& Group() const { return _group; }
  bool WantsUpdate() const override { return false; }

private:
  std::vector<engine::Handle<ButtonGroupUI>> _group;
  bool _collected = false;
};
