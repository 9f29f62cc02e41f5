#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/component_base.hpp"

/// The hazard-light button (key H): all four indicators blink; its two arrows blink with them.
class SwitchWarningUI : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> HazardIcon;
  engine::Handle<engine::ui::Image> SignalLeftIcon, SignalRightIcon;
  /// Lit and normal arrow pictures.
  std::string SpriteActive, SpriteCurrent;

  /// The click handler.
  void OnClickWarning();
  bool IsTurnOn() const { return _isTurnOn; }

  void Start() override;
  void Update() override;

private:
  engine::Routine ArrowRoutine(engine::Handle<engine::ui::Image> arrow);
  void StopArrows();
  bool _isTurnOn = false;
  bool _subscribed = false;
};
