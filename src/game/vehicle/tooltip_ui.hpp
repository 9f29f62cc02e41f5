#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/singleton_game.hpp"

/// The sliding message panel of the game scene.
class TooltipUI : public Toval::SingletonGame<TooltipUI> {
public:
  engine::Handle<engine::ui::RectTransform> Panel;
  engine::Handle<engine::ui::Text> TxtMessage;
  engine::Handle<engine::GameObject> InfoIcon, WarningIcon, FinishIcon;
  /// Anchored position while shown.
  engine::Vec2 PositionDisplay{0.0f};

  /// Shows a message for 2 s.
  void Show(const std::string& message, CarEnum::TooltipIconType type) { Show(message, type, 2.0f); }
  /// Shows a message for `time` seconds; a new message replaces the shown one and restarts the time.
  void Show(const std::string& message, CarEnum::TooltipIconType type, float time);
  bool IsShown() const { return _shown; }
  /// Tells the player why an input did nothing: the scene's tooltip shows `message` with the info
  /// icon for 2 s (nothing when the scene has no tooltip panel).
  static void Explain(const std::string& message);

  void Start() override;
  bool WantsUpdate() const override { return false; }

private:
  engine::Routine HideAfter(float time);
  engine::Vec2 _beginPosition{0.0f};
  bool _shown = false;
};
