#pragma once
#include "engine/handle.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/car_enum.hpp"
#include "game/data/key_bindings.hpp"
#include "game/framework/component_base.hpp"

/// A place the tutorial arrow can point at: the rectangle of an on-screen control and the way the
/// arrow points at it (it stands on the opposite side).
class PointTutorial : public Toval::ComponentBase {
public:
  /// The control's rectangle; the dimming layer leaves it clear.
  engine::Handle<engine::ui::RectTransform> PointRect;
  /// The way the arrow points.
  CarEnum::PointTutorialDirection Direction = CarEnum::PointTutorialDirection::Down;
  /// The driving action of the control, for the hint that names it.
  DriveAction Action = DriveAction::Engine;
  /// The node a player presses to use the control (the point's parent when unset).
  engine::Handle<engine::GameObject> Control;

  bool WantsUpdate() const override { return false; }
};
