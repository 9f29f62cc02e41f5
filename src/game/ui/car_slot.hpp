#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/data/car_models.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One car of the car panel's strip: its picture, lock, selected tick and preview frame.
class CarSlot : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> CarIcon;
  engine::Handle<engine::GameObject> LockIcon;
  engine::Handle<engine::GameObject> TickIcon;
  /// The frame of the car previewed now.
  engine::Handle<engine::GameObject> ActivePanel;
  /// Price of a car not owned; empty for owned cars.
  engine::Handle<engine::ui::Text> TxtInfo;

  /// Shows catalogue entry `config` with the player's garage.
  void Config(const CarConfig& config);
  /// A tap: previews this car in the panel.
  void OnClick();
  /// The car id shown.
  int Id() const { return _config.Id; }
  const CarConfig& Car() const { return _config; }
  /// The picture of a car id in the car atlas: its style's side view, in its body colour.
  static std::string IconSprite(int id);
  bool WantsUpdate() const override { return false; }

private:
  CarConfig _config;
};
