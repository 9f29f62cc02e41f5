#pragma once
#include "engine/handle.hpp"
#include "game/data/wheel_models.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

/// One face of the lucky wheel: a sector of the disc turned to its angle, with the prize's picture
/// and amount near the rim.
class WheelGoldSlot : public Toval::ComponentBase {
public:
  /// The node turned to the face's angle about the disc's middle.
  engine::Handle<engine::ui::RectTransform> RectSlot;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::ui::Text> TxtAmount;
  engine::Handle<engine::ui::RectTransform> RectIcon;
  /// Degrees the face is turned on the disc.
  float Angle = 0;

  /// Shows `config` at `angle` degrees.
  void Configure(const WheelGoldConfig& config, float angle);
  /// The prize shown.
  const WheelGoldConfig& Config() const { return _config; }
  bool WantsUpdate() const override { return false; }

  /// Builds a face node named "Slot_<index>" under `wheel` (the disc, `diameter` canvas units wide).
  static WheelGoldSlot& Create(engine::GameObject* wheel, int index, float diameter);

private:
  WheelGoldConfig _config;
};
