#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui
class PopupBase;

/// The volumes: master, music and effects as sliders; a move is stored and heard at once.
class PopupVolume : public Toval::SingletonGame<PopupVolume> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// Master, music and effects, in that order.
  std::vector<engine::Handle<engine::ui::Slider>> Sliders;
  /// Each slider's value in percent.
  std::vector<engine::Handle<engine::ui::Text>> TxtValues;

  /// Opens with the stored volumes.
  void Show();
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupVolume" under `canvas`, wired to a new PopupVolume.
  static PopupVolume& Create(engine::GameObject* canvas);

private:
  void ShowPercent(std::size_t index, float value);
};
