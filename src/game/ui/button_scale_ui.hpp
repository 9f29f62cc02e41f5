#pragma once
#include "engine/math.hpp"
#include "engine/ui/event_handlers.hpp"
#include "game/framework/component_base.hpp"

/// Press feedback: the button shrinks (or grows) to `Scale` while held and plays the click sound.
class ButtonScaleUI : public Toval::ComponentBase,
                      public engine::ui::IPointerDownHandler,
                      public engine::ui::IPointerUpHandler {
public:
  /// Scale while pressed.
  engine::Vec3 Scale{0.92f, 0.92f, 1.0f};
  /// No click sound on press (for buttons whose action plays its own).
  bool NoSound = false;

  void Awake() override;
  void OnEnable() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  /// The scale the button had when created.
  const engine::Vec3& NormalScale() const { return _normal; }
  bool WantsUpdate() const override { return false; }

private:
  engine::Vec3 _normal{1.0f};
  bool _remembered = false;
};
