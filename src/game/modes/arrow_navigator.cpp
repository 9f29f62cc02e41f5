/*
 * Each frame, puts an arrow above the followed object's point on the canvas and turns it toward
 * the current bay, which a marker covers. BuildArrowNavigator makes both images and leaves them
 * hidden; SetTarget shows the arrow and names the object to follow. From then on LateUpdate
 * projects both world positions through WorldToCanvasPosition and asks GetLot for the bay.
 * RegisterArrowNavigator has the game scene build it all.
 */
#include "game/modes/arrow_navigator.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/framework/scene_content.hpp"
#include "game/framework/ui_style.hpp"
#include "game/modes/vodid_lot_manager.hpp"
#include "game/ui/ui_builder.hpp"

void ArrowNavigator::SetTarget(engine::GameObject* target) {
  if (GameContext::IsBonusMode()) {
    // The old target stays stored in this case; a later call in another mode switches the
    // navigator on again.
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  if (auto* arrow = RectTransform.Get()) arrow->gameObject().SetActive(true);
  // A null target clears the handle, which stops LateUpdate at its first check.
  Target = target ? target->GetHandle() : engine::Handle<engine::GameObject>();
}

engine::Vec2 ArrowNavigator::WorldToCanvasPosition(engine::ui::RectTransform& canvas, const engine::Camera& camera,
                                                   const engine::Vec3& world) {
  const engine::Vec2 size = canvas.Size();
  // Viewport coordinates run 0..1 across the view, so on a 1920x1080 canvas with its pivot at 0.5
  // the point (0.75, 0.5) becomes (480, 0). A canvas without height gets aspect 1 rather than a
  // division by zero.
  const engine::Vec3 v = camera.WorldToViewportPoint(world, size.y > 0 ? size.x / size.y : 1.0f);
  return {v.x * size.x - size.x * canvas.pivot.x, v.y * size.y - size.y * canvas.pivot.y};
}

engine::GameObject* ArrowNavigator::GetLot() {
  switch (GameContext::GameType) {
    case CarEnum::GameType::Parking:
      if (ParkingLotManager* m = ParkingLotManager::InstanceIfExists()) return m->GetCurrentLot();
      return nullptr;
    case CarEnum::GameType::Vodid:
      if (VodidCity* city = VodidCity::InstanceIfExists())
        if (VodidLotManager* m = city->CurrentVodidLevel.Get()) return m->GetCurrentLot();
      return nullptr;
    // The License mode's lot manager joins here when that mode is built.
    default: return nullptr;
  }
}

void ArrowNavigator::LateUpdate() {
  engine::GameObject* target = Target.Get();
  engine::ui::RectTransform* canvas = Canvas.Get();
  const engine::Camera* camera = Camera.Get();
  engine::ui::RectTransform* arrow = RectTransform.Get();
  if (!target || !canvas || !camera || !arrow) return;
  const engine::Vec2 p = WorldToCanvasPosition(*canvas, *camera, target->transform().position());
  arrow->anchoredPosition = engine::Vec2(p.x, p.y + ArrowHeight);
  // Stored with ArrowHeight added, so the angle below runs from where the arrow is drawn, not from
  // the car.
  _posArrow = arrow->anchoredPosition;
  engine::GameObject* lot = GetLot();
  engine::ui::RectTransform* marker = RectLotTransform.Get();
  if (marker) marker->gameObject().SetActive(lot != nullptr);
  // Without a bay the arrow still follows its target but keeps its last angle.
  if (!lot) return;
  const engine::Vec2 q = WorldToCanvasPosition(*canvas, *camera, lot->transform().position());
  if (marker) marker->anchoredPosition = q;
  // 57.29578 is 180/π. Angle 0 means the bay lies straight to the right; a bay straight below
  // gives -90.
  const float degrees = std::atan2(q.y - _posArrow.y, q.x - _posArrow.x) * 57.29578f;
  arrow->transform().SetLocalEulerAngles({0, 0, degrees});
}

ArrowNavigator* BuildArrowNavigator(engine::GameObject* canvas) {
  if (!canvas) return nullptr;
  engine::GameObject* safe = canvas->Find("SafeArea");
  engine::ui::RectTransform& root = UiBuilder::Fill(UiBuilder::Node("ArrowNavigator", safe ? safe : canvas));
  auto* nav = root.gameObject().AddComponent<ArrowNavigator>();
  engine::ui::Image& marker = UiBuilder::Image("LotMarker", &root.gameObject(), "circle", UiStyle::Orange);
  // Neither image may take touches meant for the controls beneath it.
  marker.raycastTarget = false;
  marker.color.a = 0.75f;
  UiBuilder::Place(marker.rectTransform(), engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(56));
  engine::ui::Image& arrow = UiBuilder::Image("Arrow", &root.gameObject(), "arrow", UiStyle::Orange);
  arrow.raycastTarget = false;
  UiBuilder::Place(arrow.rectTransform(), engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.0f), engine::Vec2(110, 76));
  nav->Canvas = engine::ui::RequireRect(*canvas).GetHandle<engine::ui::RectTransform>();
  nav->RectTransform = arrow.rectTransform().GetHandle<engine::ui::RectTransform>();
  nav->RectLotTransform = marker.rectTransform().GetHandle<engine::ui::RectTransform>();
  // Nothing to point at before a run starts.
  arrow.gameObject().SetActive(false);
  marker.gameObject().SetActive(false);
  return nav;
}

void RegisterArrowNavigator() {
  static bool done = false;
  // A second registration would build a second navigator in the scene.
  if (done) return;
  done = true;
  AddSceneContent(Constants::GameScene, [] { BuildArrowNavigator(engine::Engine::Get().Find("Canvas", true)); });
}
