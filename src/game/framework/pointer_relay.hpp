#pragma once
#include <functional>

#include "engine/component.hpp"
#include "engine/ui/event_handlers.hpp"

namespace Toval {

/// Hands a UI node's press and release to code (a pedal image's pointer down and up).
class PointerRelay : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
  std::function<void()> Down;
  std::function<void()> Up;

  /// Whether a pointer holds the node now.
  bool IsHeld() const { return _held; }
  void OnPointerDown(engine::ui::PointerEventData&) override {
    _held = true;
    if (Down) Down();
  }
  void OnPointerUp(engine::ui::PointerEventData&) override {
    _held = false;
    if (Up) Up();
  }
  bool WantsUpdate() const override { return false; }

private:
  bool _held = false;
};

}  // namespace Toval
