#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

/// The on-screen arrow above the car pointing at the current bay (Parking, License, Taxi), with a
/// marker over the bay; hidden in Bonus levels.
class ArrowNavigator : public Toval::SingletonGame<ArrowNavigator> {
public:
  /// The interface canvas's rectangle.
  engine::Handle<engine::ui::RectTransform> Canvas;
  /// The camera that views the car.
  engine::Handle<engine::Camera> Camera;
  /// The arrow, anchored at the canvas's middle.
  engine::Handle<engine::ui::RectTransform> RectTransform;
  /// The marker over the current bay, anchored at the canvas's middle.
  engine::Handle<engine::ui::RectTransform> RectLotTransform;
  /// The placement followed: the car.
  engine::Handle<engine::GameObject> Target;
  /// How far above the car's point on the canvas the arrow stands, canvas units.
  static constexpr float ArrowHeight = 200.0f;

  /// Follows `target`; in a Bonus level the whole navigator hides instead.
  void SetTarget(engine::GameObject* target);
  /// Where `world` appears on the canvas, in canvas units from the canvas's pivot.
  static engine::Vec2 WorldToCanvasPosition(engine::ui::RectTransform& canvas, const engine::Camera& camera,
                                            const engine::Vec3& world);
  /// The current bay of the running game type, nullptr when there is none.
  static engine::GameObject* GetLot();
  /// The arrow's last position on the canvas.
  engine::Vec2 ArrowPosition() const { return _posArrow; }

  void LateUpdate() override;

private:
  engine::Vec2 _posArrow{0.0f};
};

/// Builds the navigator under `canvas`'s "SafeArea" (so it hides with the driving interface):
/// "ArrowNavigator" with its "Arrow" and "LotMarker", wired to a new ArrowNavigator.
ArrowNavigator* BuildArrowNavigator(engine::GameObject* canvas);

/// Adds the navigator to the game scene, once per process.
void RegisterArrowNavigator();
