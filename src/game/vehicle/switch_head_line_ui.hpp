#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/component_base.hpp"

/// The head-light button (key L): toggles the head lamps while the engine runs.
class SwitchHeadLineUI : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> HeadLightButton;
  std::string SpriteActive, SpriteCurrent;

  /// The click handler.
  void OnClickHeadLine();
  bool IsTurnOn() const { return _isTurnOn; }

  void Start() override;
  void Update() override;

private:
  bool _isTurnOn = false;
  bool _subscribed = false;
};
