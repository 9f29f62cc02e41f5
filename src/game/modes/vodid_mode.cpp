/*
 * Plugs the taxi mode into the game through ModeHooks and a scene builder. The scene callback
 * creates the HUD and intro components, and the hooks later find the city through VodidCity, so
 * each lookup copes with no city being loaded. Control runs from the Intro hook through
 * VodidCameraIntro to the run's start, which comes back through StartLevel to StartVodid.
 */
#include "game/modes/vodid_mode.hpp"

#include "engine/engine.hpp"
#include "engine/line_renderer.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_modes.hpp"
#include "game/framework/scene_content.hpp"
#include "game/framework/ui_style.hpp"
#include "game/modes/car_navigate.hpp"
#include "game/modes/hud_vodid_manager.hpp"
#include "game/modes/level_file.hpp"
#include "game/modes/level_templates.hpp"
#include "game/modes/vodid_camera_intro.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/modes/vodid_lot_manager.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/cars.hpp"

using engine::GameObject;
using engine::Vec2;

namespace {
// Looked up at each call instead of being stored, so hooks registered once keep working when the
// city object is replaced.
VodidLotManager* CityManager() {
  VodidCity* city = VodidCity::InstanceIfExists();
  return city ? city->CurrentVodidLevel.Get() : nullptr;
}

// The fares the city ships: one per destination bay. Read once; an unreadable city ships none.
int CityFareCount() {
  // The static initialiser runs once, so a failed read leaves the count at 0 for the rest of the
  // process and is logged a single time.
  static const int count = [] {
    LevelDefinition city;
    std::string error;
    if (!LoadLevelFile(LevelFilePath(CarEnum::GameType::Vodid, 1), city, error)) {
      engine::Log::Error(error);
      return 0;
    }
    return static_cast<int>(city.Bays.size());
  }();
  return count;
}

// The player's car drives the fares as a taxi: a lit yellow sign stands on its roof.
void AddTaxiSign(Cars& car) {
  const CarSpec* model = CarSpecs::Get(car.Id);
  // The sign's origin sits at roof height, 1.48 when the car has no spec.
  const float roof = model ? model->Height : 1.48f;
  engine::GameObject* sign = engine::GameObject::Create("TaxiSign", &car.gameObject());
  sign->transform().localPosition = engine::Vec3(0.0f, roof, -0.1f);
  // The parts stack from that origin: the base is 0.06 high around 0.03 and so spans 0 to 0.06,
  // and the light is 0.2 high around 0.16 and so spans 0.06 to 0.26, resting on the base.
  engine::AddShape(sign, "Base", engine::ShapeRenderer::Kind::Box, engine::Vec3(0.0f, 0.03f, 0.0f),
                   engine::Vec3(0.62f, 0.06f, 0.3f), engine::Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  engine::AddShape(sign, "Light", engine::ShapeRenderer::Kind::Prism, engine::Vec3(0.0f, 0.16f, 0.0f),
                   engine::Vec3(0.56f, 0.2f, 0.26f), engine::Vec4(1.0f, 0.82f, 0.1f, 1.0f), 0.6f)
      ->Taper = engine::Vec3(0.25f, 0.25f, 0.15f);
}

void BuildHud(GameObject* safeArea, HUDVodidManager& hud) {
  engine::ui::Image& panel = UiBuilder::Image("PanelVodid", safeArea, "pill", UiStyle::Bar);
  UiBuilder::Place(panel.rectTransform(), Vec2(0, 1), Vec2(0.5f), Vec2(165, -215), Vec2(250, 90));
  // The panel and icon take no raycasts, so they do not catch touches meant for the driving
  // controls.
  panel.raycastTarget = false;
  engine::ui::Image& icon = UiBuilder::Image("Icon", &panel.gameObject(), "icon_taxi", UiStyle::Gold);
  icon.raycastTarget = false;
  UiBuilder::Place(icon.rectTransform(), Vec2(0, 0.5f), Vec2(0.5f), Vec2(50, 0), Vec2(64));
  engine::ui::Text& counter =
      UiBuilder::Label("TxtVodidLot", &panel.gameObject(), "0/0", UiStyle::Heading, UiStyle::TextLight);
  counter.fontStyle = engine::ui::Text::FontStyle::Bold;
  // The left inset of 90 clears the icon, which is 64 wide around x = 50 and so ends at 82.
  UiBuilder::Fill(counter.rectTransform(), 90, 0, 16, 0);
  hud.PanelVodid = panel.gameObject().GetHandle();
  hud.TxtVodidLot = counter.GetHandle<engine::ui::Text>();
  // Hidden until something activates it, so building the scene alone does not show the panel.
  panel.gameObject().SetActive(false);
}
}  // namespace

void BuildVodidSceneContent(GameObject* canvas, GameObject* managers) {
  if (!canvas || !managers) return;
  auto* hud = managers->AddComponent<HUDVodidManager>();
  auto* intro = managers->AddComponent<VodidCameraIntro>();
  GameObject* safe = canvas->Find("SafeArea");
  // Without a SafeArea the panel hangs directly on the canvas, and the intro's CanvasUI stays
  // unset.
  BuildHud(safe ? safe : canvas, *hud);
  if (safe) intro->CanvasUI = safe->GetHandle();
  ResultPopupHooks::Get().NextVodidFare = [] {
    if (VodidLotManager* m = CityManager()) m->NextParking();
  };
}

void RegisterVodidModeHooks() {
  ModeHooks hooks;
  hooks.Init = [](GameObject* level) {
    if (auto* m = level ? level->GetComponent<VodidLotManager>() : nullptr) m->Init();
  };
  hooks.StartPose = []() -> std::optional<CarPose> {
    VodidLotManager* m = CityManager();
    if (!m) return std::nullopt;
    return CarPose{m->CarPosition, m->CarRotation};
  };
  hooks.CarSpawned = [](Cars& car) {
    car.gameObject().AddComponent<engine::LineRenderer>();
    car.gameObject().AddComponent<CarNavigate>();
    AddTaxiSign(car);
  };
  hooks.Intro = [] {
    // The HUD is set up before the intro, because the intro's Init starts the run and that writes
    // the counter.
    if (HUDVodidManager* hud = HUDVodidManager::InstanceIfExists()) hud->Init();
    VodidLotManager* m = CityManager();
    VodidCameraIntro* intro = VodidCameraIntro::InstanceIfExists();
    if (m && intro) intro->Init(*m);
  };
  hooks.StartLevel = [] {
    if (VodidLotManager* m = CityManager()) m->StartVodid();
  };
  hooks.GearTutorial = [] {
    VodidLotManager* m = CityManager();
    // Neutral engages nothing, so a missing city leaves the gear box alone.
    return m ? m->GearTutorial : CarEnum::CurrentGear::N;
  };
  // With 20 bays, fare 20 exists and fare 21 does not; an unreadable city gives 0, which refuses
  // fares from 1 up.
  hooks.HasLevel = [](int fare) { return fare <= CityFareCount(); };
  GameModes::Register(CarEnum::GameType::Vodid, std::move(hooks));
}

void RegisterVodidMode() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterVodidCityTemplate();
  RegisterVodidModeHooks();
  // The canvas and managers are looked up when the scene content is built, not at registration.
  AddSceneContent(Constants::GameScene, [] {
    GameObject* canvas = engine::Engine::Get().Find("Canvas", true);
    GameObject* managers = engine::Engine::Get().Find("GameManager", true);
    BuildVodidSceneContent(canvas, managers);
  });
}
