/*
 * Builds the Parking mode's interface and connects the mode to the game. RegisterParkingMode
 * registers the templates, object builders and mode hooks, and adds a callback that fills the game
 * scene. That callback calls BuildParkingSceneContent, which puts the HUD and intro components on
 * the managers object, then builds the widgets and stores handles to them in those components. The
 * widgets start hidden, and the components hold the handles needed to show them.
 */
#include "game/modes/parking_mode.hpp"

#include "engine/check.hpp"
#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/item_models.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/control_ui.hpp"
#include "game/data/game_context.hpp"
#include "game/data/game_modes.hpp"
#include "game/framework/scene_content.hpp"
#include "game/modes/hud_parking_manager.hpp"
#include "game/modes/level_manager_hooks.hpp"
#include "game/modes/level_templates.hpp"
#include "game/modes/license_objects.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/modes/parking_camera_intro.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/modes/parking_tutorial_hooks.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/framework/ui_style.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {
// What the intro asks of the player: "Park in 3 bays".
std::string GoalText() {
  // Gives an empty text without a manager or without bays, so Init must have filled ParkingLotList
  // first. One bay gives "Park in 1 bay, then shift to P".
  const ParkingLotManager* m = ParkingLotManager::InstanceIfExists();
  const std::size_t bays = m ? m->ParkingLotList.size() : 0;
  if (bays == 0) return "";
  return "Park in " + std::to_string(bays) + (bays == 1 ? " bay" : " bays") + ", then shift to P";
}

// Takes the handle type from the argument, so the lambdas and fields below need not spell it out.
// The word template is required because c has a dependent type.
template <typename T>
engine::Handle<T> H(T& c) {
  return c.template GetHandle<T>();
}

// Builds the bay counter, the shield button with its amount badge, and the arrow beside it, then
// hands them to `hud`. The order matters: the layout part near the end copies positions that the
// Place calls have already set.
void BuildHud(GameObject* safeArea, HUDParkingManager& hud) {
  engine::ui::Image& panel = UiBuilder::Image("PanelParking", safeArea, "pill", UiStyle::Bar);
  UiBuilder::Place(panel.rectTransform(), Vec2(0, 1), Vec2(0.5f), Vec2(165, -215), Vec2(250, 90));
  // Decoration takes no pointer input, so a press on it is not caught here.
  panel.raycastTarget = false;
  engine::ui::Image& icon = UiBuilder::Image("Icon", &panel.gameObject(), "icon_parking", UiStyle::Blue);
  icon.raycastTarget = false;
  UiBuilder::Place(icon.rectTransform(), Vec2(0, 0.5f), Vec2(0.5f), Vec2(50, 0), Vec2(64));
  engine::ui::Text& counter =
      UiBuilder::Label("TxtParkingLot", &panel.gameObject(), "0/0", UiStyle::Heading, UiStyle::TextLight);
  counter.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Fill(counter.rectTransform(), 90, 0, 16, 0);

  engine::ui::Button& shield = UiBuilder::RoundButton("ButtonProtected", safeArea, "icon_shield", UiStyle::Blue, 110);
  UiBuilder::Place(engine::ui::RequireRect(shield.gameObject()), Vec2(0, 1), Vec2(0.5f), Vec2(90, -340), Vec2(110));
  // The click holds a handle, not a reference, so a press after the HUD component is gone does
  // nothing.
  UiBuilder::OnClick(shield, [h = H(hud)] {
    if (HUDParkingManager* m = h.Get()) m->OnClickProtected();
  });
  engine::ui::Image& badge = UiBuilder::Image("Badge", &shield.gameObject(), "circle", UiStyle::Red);
  // The badge overlaps the shield button; as a raycast target it would catch presses meant for the
  // button.
  badge.raycastTarget = false;
  UiBuilder::Place(badge.rectTransform(), Vec2(1, 1), Vec2(0.5f), Vec2(-10, -10), Vec2(48));
  engine::ui::Text& amount = UiBuilder::Label("TxtProtectedAmount", &badge.gameObject(), "0", UiStyle::Small, UiStyle::TextLight);
  amount.fontStyle = engine::ui::Text::FontStyle::Bold;

  // Level 4 points the player at the shield button.
  engine::ui::Image& arrow = UiBuilder::Image("ArrowSpot", safeArea, "arrow", UiStyle::Orange);
  arrow.raycastTarget = false;
  UiBuilder::Place(arrow.rectTransform(), Vec2(0, 1), Vec2(0.5f), Vec2(215, -340), Vec2(100, 70));
  // Half a turn about z reverses the arrow sprite. It stands at x 215, to the right of the shield
  // at x 90 and on the same height.
  arrow.rectTransform().transform().SetLocalEulerAngles({0, 0, 180});

  // The counter and the shield stand under the pause button, which keeps the top-left corner in both
  // control layouts (the camera buttons hold the other one), so both placements are the same.
  if (auto* layout = engine::Engine::Get().FindObjectOfType<ControlUI>()) {
    // Copies the position and both anchors as they are now; moving a widget after this point would
    // leave the stored layout values behind.
    const auto coord = [](RectTransform& rt) { return Coordinate{rt.anchoredPosition, rt.anchorMin, rt.anchorMax}; };
    RectTransform& shieldRect = engine::ui::RequireRect(shield.gameObject());
    layout->PanelParking = panel.rectTransform().GetHandle<RectTransform>();
    layout->PanelParkingCoordLeft = layout->PanelParkingCoordRight = coord(panel.rectTransform());
    layout->ButtonProtected = shieldRect.GetHandle<RectTransform>();
    layout->ButtonProtectedCoordLeft = layout->ButtonProtectedCoordRight = coord(shieldRect);
  }
  hud.PanelParking = panel.gameObject().GetHandle();
  hud.ButtonProtected = shield.gameObject().GetHandle();
  hud.TxtParkingLot = H(counter);
  hud.TxtProtectedAmount = H(amount);
  hud.ArrowSpot = arrow.gameObject().GetHandle();
  // Hidden only after the handles are stored. Each root takes its children with it, so the counter
  // text and the badge need no call of their own.
  panel.gameObject().SetActive(false);
  shield.gameObject().SetActive(false);
  arrow.gameObject().SetActive(false);
}

// Builds the intro panel and its camera under a rig of their own, then hands the handles to
// `intro`. The panel goes straight on the canvas and not in SafeArea, because SafeArea is what
// `intro` receives as CanvasUI.
void BuildIntro(GameObject* canvas, ParkingCameraIntro& intro) {
  RectTransform& panel = UiBuilder::Fill(UiBuilder::Node("PanelIntro", canvas));
  engine::ui::Image& band = UiBuilder::Image("TitleBand", &panel.gameObject(), "", UiStyle::Bar);
  band.raycastTarget = false;
  RectTransform& br = band.rectTransform();
  // Anchored to both top corners, the band stretches with the screen: a sizeDelta x of 0 means
  // exactly the parent's width, and 150 is its height. The pivot on the top edge makes -60 the gap
  // above the band.
  br.SetAnchors(Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1));
  br.sizeDelta = Vec2(0, 150);
  br.anchoredPosition = Vec2(0, -60);
  engine::ui::Text& title = UiBuilder::Label("Title", &band.gameObject(), "PARKING LEVEL", UiStyle::Title, UiStyle::TextLight);
  title.fontStyle = engine::ui::Text::FontStyle::Bold;
  // The title keeps 50 units free below it and the goal 90 above it, so the two lines share the
  // 150 units of the band.
  UiBuilder::Fill(title.rectTransform(), 0, 50, 0, 0);
  // The level's goal, under its name.
  engine::ui::Text& goal = UiBuilder::Label("TxtGoal", &band.gameObject(), "", UiStyle::Body, UiStyle::Orange);
  UiBuilder::Fill(goal.rectTransform(), 0, 0, 0, 90);

  engine::ui::Button& play =
      UiBuilder::Button("ButtonPlay", &panel.gameObject(), "PLAY", UiStyle::Green, Vec2(420, 150), "icon_play");
  // Bottom right, clear of the bays the intro camera frames in the middle of the view.
  UiBuilder::Place(engine::ui::RequireRect(play.gameObject()), Vec2(1, 0), Vec2(0.5f), Vec2(-280, 190), Vec2(420, 150));
  play.navigation.isDefault = true;
  UiBuilder::OnClick(play, [h = H(intro)] {
    if (ParkingCameraIntro* i = h.Get()) i->OnClickPlay();
  });

  engine::ui::Image& tip = UiBuilder::Image("Level3Tut", &panel.gameObject(), "panel", UiStyle::Bar);
  tip.raycastTarget = false;
  UiBuilder::Place(tip.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, 340), Vec2(1100, 110));
  engine::ui::Text& tipText = UiBuilder::Label("TxtHint", &tip.gameObject(),
                                               "Park inside the orange bay, then shift to P", UiStyle::Body,
                                               UiStyle::TextLight);
  (void)tipText;

  // The intro camera looks at the level from the rig that ParkingContent places for each level.
  GameObject* rig = GameObject::Create("ParkingCameraRotateContent");
  // The camera is a child of the rig, so moving or turning the rig carries the view with it.
  GameObject* camera = GameObject::Create("CameraIntro", rig);
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->FieldOfView = 55;
  cam->Depth = 10;  // above the follow camera while shown

  intro.Panel = panel.gameObject().GetHandle();
  intro.CameraIntro = camera->GetHandle();
  // Without a SafeArea the CanvasUI handle stays unset.
  if (GameObject* safe = canvas->Find("SafeArea")) intro.CanvasUI = safe->GetHandle();
  intro.Level3Tut = tip.gameObject().GetHandle();
  panel.gameObject().SetActive(false);
  // Only the camera is switched off; the rig above it stays active.
  camera->SetActive(false);
  tip.gameObject().SetActive(false);
}
}  // namespace

// Needs both objects and checks them before anything is created. The two components are added
// first because the builders fill their fields.
void BuildParkingSceneContent(GameObject* canvas, GameObject* managers) {
  ENGINE_REQUIRE(canvas, "the game scene's \"Canvas\"");
  ENGINE_REQUIRE(managers, "the game scene's \"GameManager\" object");
  auto* hud = managers->AddComponent<HUDParkingManager>();
  auto* intro = managers->AddComponent<ParkingCameraIntro>();
  GameObject* safe = canvas->Find("SafeArea");
  // Falls back to the canvas itself, so the HUD is built even when there is no SafeArea.
  BuildHud(safe ? safe : canvas, *hud);
  BuildIntro(canvas, *intro);
  InstallTrafficHooks();
  // The shield HUD spends through the parking HUD, so its count follows.
  VehicleHooks::Get().UpdateShieldAmount = [](int amount) {
    if (HUDParkingManager* h = HUDParkingManager::InstanceIfExists())
      h->UpdateShieldAmount(amount);
    else
      ItemModels::UpdateShield(amount);
  };
}

void RegisterParkingModeHooks() {
  // Passes the title, the goal text, the HUD set-up and the start of the run. The title lambda
  // reads the level number when it is called, so the text follows the current level: level 12
  // gives "PARKING LEVEL 12".
  ModeHooks hooks = LevelManagerHooks<ParkingLotManager>(
      [] { return "PARKING LEVEL " + std::to_string(GameContext::GetCurrentParking()); }, &GoalText,
      [] {
        if (HUDParkingManager* hud = HUDParkingManager::InstanceIfExists()) hud->Init();
      },
      &ParkingLotManager::StartParking);
  GameModes::Register(CarEnum::GameType::Parking, std::move(hooks));
}

void RegisterParkingMode() {
  // Makes repeated calls harmless: without the flag the scene content would be added again and the
  // HUD and intro built twice. RegisterParkingModeHooks has no such guard, so it can be called
  // again by itself.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterParkingLevelTemplates();
  RegisterRuleObjectBuilders();
  RegisterTrafficObjectBuilders();
  RegisterParkingModeHooks();
  AddSceneContent(Constants::GameScene, [] {
    // Old subscriptions go before the new scene content is built; clearing them afterwards could
    // also drop those made during the build.
    ParkingTutorialHooks::Get().Reset();
    // A failed lookup is caught by the checks at the top of BuildParkingSceneContent.
    GameObject* canvas = engine::Engine::Get().Find("Canvas", true);
    GameObject* managers = engine::Engine::Get().Find("GameManager", true);
    BuildParkingSceneContent(canvas, managers);
  });
}
