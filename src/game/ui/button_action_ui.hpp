#pragma once
#include <functional>

#include "engine/ui/event_handlers.hpp"
#include "game/framework/component_base.hpp"

/// A button whose one action, set by code each time a screen offers a choice, runs on press.
class ButtonActionUI : public Toval::ComponentBase, public engine::ui::IPointerDownHandler {
public:
  /// Replaces the action run on the next presses.
  void OnClick(std::function<void()> action) { _action = std::move(action); }
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  bool WantsUpdate() const override { return false; }

private:
  std::function<void()> _action;
};
