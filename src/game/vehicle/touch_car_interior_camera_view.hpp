#pragma once
#include <optional>
#include <string>

#include "engine/ui/event_handlers.hpp"
#include "game/data/key_bindings.hpp"
#include "game/framework/component_base.hpp"

/// A look button of the driver's-seat view: while it is held the driver's head turns to `Value`.
class TouchCarInteriorCameraView : public Toval::ComponentBase,
                                   public engine::ui::IPointerDownHandler,
                                   public engine::ui::IPointerUpHandler {
public:
  /// Head yaw while held, degrees (negative looks left, positive right).
  float Value = 0;
  /// The driving action whose key holds the button too (none: no key).
  std::optional<DriveAction> Key;

  /// The button is pressed: the head turns to Value and stays there.
  void OnClickViewDown();
  /// The button is released: the head comes back and follows the wheel again.
  void OnClickViewUp();
  void OnPointerDown(engine::ui::PointerEventData&) override { OnClickViewDown(); }
  void OnPointerUp(engine::ui::PointerEventData&) override { OnClickViewUp(); }
  /// Held by a pointer or its key now.
  bool IsHeld() const { return _held; }

  void Update() override;
  void OnDisable() override;

private:
  bool _held = false;
  bool _keyHeld = false;
};
