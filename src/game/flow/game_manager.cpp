/*
 * Takes a run from level loading to its result. BuildLevel chooses the mode and car, loads the
 * level, places the car and hands over to the mode's intro; StartRun opens the controls and enters
 * Play; Win and Lose close the run and show a popup after a delay. Differences between modes come
 * from the ModeHooks found for GameContext::GameType, and the steps share the current car through
 * the handle that TakeCar sets.
 */
#include "game/ui/result_popup_hooks.hpp"
#include "game/flow/game_manager.hpp"

#include "engine/check.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/car_models.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/parking_stars.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/ui/result_popups.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/menu_notice.hpp"
#include "game/flow/testing_design.hpp"
#include "game/modes/arrow_navigator.hpp"
#include "game/modes/vodid_city.hpp"
#include "engine/shape_renderer.hpp"
#include "game/framework/coroutine_helper.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/framework/pool_utils.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/mirror.hpp"
#include "render/camera_controller.hpp"

using CarEnum::GameState;
using CarEnum::GameType;

namespace {
// A run that cannot start goes back to the menu, which tells the player why.
void BackToMenu(const std::string& toPlayer) {
  MenuNotice::Post(toPlayer);
  LoadingManager::LoadMenu();
}
}  // namespace

GameManager* GameManager::Instance() {
  return Toval::detail::CachedFoundOrMade(_instance, "(singleton) GameManager", false);
}
GameManager* GameManager::InstanceIfExists() { return Toval::detail::CachedOrFound(_instance); }

void GameManager::SetVodidCity(engine::Component* city) {
  // A null city clears the handle.
  _vodidCity = city ? city->GetHandle<engine::Component>() : engine::Handle<engine::Component>();
}

// Gives the template name that BuildLevel loads: Parking level 12 is "Level_12", License level 3
// is "L_Level_3".
std::string GameManager::LevelObjectName(GameType type) {
  switch (type) {
    case GameType::Parking: return "Level_" + std::to_string(GameContext::GetCurrentParking());
    case GameType::License: return "L_Level_" + std::to_string(GameContext::GetCurrentLicense());
    case GameType::Vodid: return "City";
    case GameType::Bonus: return "Bonus_" + std::to_string(BonusModels::GetIndexBonus());
    case GameType::None: return "";
  }
  return "";
}

void GameManager::Awake() {
  ComponentBase::Awake();
  GameState = GameState::None;
  if (BuildOnAwake) BuildLevel();
}

void GameManager::Start() {
  // BuildLevel raises this flag when the mode has no intro; with an intro, StartRun has to be
  // called from elsewhere.
  if (_startAtOnce) StartRun();
}

void GameManager::TakeCar(Cars* c) {
  car = c ? c->GetHandle<Cars>() : engine::Handle<Cars>();
  // Without a car the camera keeps its previous target.
  if (auto* cam = CameraController.Get(); cam && c) {
    cam->Target = c->gameObject().GetHandle();
    cam->Snap();
  }
}

Cars* GameManager::SpawnCar(int id, const CarPose& pose) {
  for (const CarTemplate& t : CarList) {
    if (t.Id != id) continue;
    engine::GameObject* go = t.Template.Instantiate(nullptr, false);
    // A failed copy ends in the same warning and null result as an unknown id.
    if (!go) break;
    go->transform().SetPosition(pose.Position);
    go->transform().SetRotation(engine::EulerDegrees(pose.EulerDegrees));
    // Activated only after position and rotation are set, so the car begins at its pose and not at
    // the template's.
    go->SetActive(true);
    Cars* c = go->GetComponent<Cars>();
    TakeCar(c);
    return c;
  }
  engine::Log::Warning("GameManager: no car template with id " + std::to_string(id));
  return nullptr;
}

void GameManager::BuildLevel() {
  // -1 stands for a car already placed in the scene.
  int carId = -1;
  TestingDesign* td = TestingDesign::InstanceIfExists();
  const bool test = td && td->LevelDesign.ActiveTest;
  if (test) {
    const ::LevelDesign& ld = td->LevelDesign;
    // A test run wipes every stored preference, the driving settings included. The wipe comes
    // first so that nothing stored by the following lines is lost.
    engine::PlayerPrefs::DeleteAll();
    KestSave::Test();
    GameContext::GameType = ld.GameType;
    if (ld.GameType == GameType::Parking) GameContext::SetCurrentParking(ld.Level);
    if (ld.GameType == GameType::License) GameContext::SetCurrentLicense(ld.Level);
    carId = ld.Car;
  } else {
    carId = CarModels::GetCarData().CarActive;
  }
  const GameType type = GameContext::GameType;
  if (type == GameType::None) return;
  const ModeHooks* mode = GameModes::Find(type);
  if (!mode) {
    engine::Log::Warning(std::string("GameManager: no level manager for ") + CarEnum::Name(type) + "; back to the menu");
    BackToMenu("THIS MODE IS COMING SOON");
    return;
  }

  // A test that keeps the level design plays what is already in the scene; `level` then stays
  // null, and the mode's Init receives null.
  const bool keep = test && td->LevelDesign.KeepLevelDesign;
  engine::GameObject* level = nullptr;
  // The city is the whole world of a Vodid run: it always loads.
  if (!keep || type == GameType::Vodid) {
    const std::string name = LevelObjectName(type);
    // A level that exists but fails to build has already logged why, naming itself and its file.
    const bool exists = engine::TemplateStore::Has(name);
    level = Toval::PrefapUtils::LoadPrefab(name, true, nullptr);
    if (!level) {
      if (!exists) engine::Log::Error("GameManager: no level \"" + name + "\"; back to the menu");
      BackToMenu("THIS LEVEL COULD NOT BE LOADED");
      return;
    }
  }
  switch (type) {
    case GameType::Parking:
    // Parking and License runs get three revives and Bonus one; Vodid leaves the number untouched.
    case GameType::License: NumberRevive = 3; break;
    case GameType::Bonus: NumberRevive = 1; break;
    default: break;
  }

  // Init comes before StartPose, so the mode already knows its level when asked where the car
  // should stand.
  if (mode->Init) mode->Init(level);
  if (type == GameType::Vodid) SetVodidCity(level ? level->GetComponent<::VodidCity>() : nullptr);
  // A missing hook and an empty answer both give the default pose.
  const CarPose pose = mode->StartPose ? mode->StartPose().value_or(CarPose{}) : CarPose{};
  Cars* spawned = nullptr;
  // The car found in the scene is adopted where it stands, so `pose` is not applied to it. Vodid
  // always goes through SpawnCar.
  if (carId == -1 && type != GameType::Vodid) {
    spawned = engine::Engine::Get().FindObjectOfType<Cars>();
    TakeCar(spawned);
  } else {
    spawned = SpawnCar(carId, pose);
  }
  // TakeCar has already run, so the hook can rely on the manager's car being set.
  if (spawned && mode->CarSpawned) mode->CarSpawned(*spawned);
  if (spawned && (type == GameType::Parking || type == GameType::Vodid)) spawned->Run();

  if (mode->Intro)
    mode->Intro();
  else
    _startAtOnce = true;  // without an intro nothing else would start the run
  SoundUtils::MusicPlay();
  if (type != GameType::Bonus) {
    KestAnalytic::SetPropertiesUser();
    KestAnalytic::PlayLevel();
  }
}

void GameManager::StartRun() {
  // The game scene builds all of these; a run without one of them could not be driven.
  HudUI* hud = HudUI::InstanceIfExists();
  GearBox* gear = GearBox::InstanceIfExists();
  ENGINE_REQUIRE(hud, "HudUI in the scene");
  ENGINE_REQUIRE(gear, "GearBox in the scene");
  ENGINE_REQUIRE(C_Camera, "C_Camera");
  hud->ShowSafeArea();
  hud->ShowCanvasController();
  const ModeHooks* mode = GameModes::Find(GameContext::GameType);
  // Called once the controls are visible, but before the camera starts and the state becomes Play.
  if (mode && mode->StartLevel) mode->StartLevel();
  C_Camera->StartCamera();
  // The arrow above the car points from the follow camera's view.
  if (ArrowNavigator* nav = ArrowNavigator::InstanceIfExists()) {
    if (auto* view = CameraController.Get())
      if (auto* camera = view->GetComponent<engine::Camera>()) nav->Camera = camera->GetHandle<engine::Camera>();
    Cars* c = car.Get();
    // Without a car the arrow's target is cleared.
    nav->SetTarget(c ? &c->gameObject() : nullptr);
  }
  gear->StartGearBox(mode ? mode->GearTutorial : nullptr);
  // The clock and counters are reset at the end of the setup, so loading and intro time do not
  // count. A start at 12 s and a win at 52 s rate as 40 s.
  StartSeconds = engine::Engine::Get().time().GameSeconds();
  Contacts = 0;
  Stars = 0;
  GameState = GameState::Play;
}

// Hides the driving interface and mirror for good; Vodid hides only the controller canvas instead,
// as its run can go on.
void GameManager::EndHideUI() {
  if (auto* hud = HudUI::InstanceIfExists()) hud->HideSafeArea();
  if (auto* m = C_Mirror.Get()) m->Hide();
}

void GameManager::Later(double seconds, std::function<void()> fn) {
  StartCoroutine(CoroutineHelper::Run(seconds, std::move(fn)));
}

// Ends the run according to its mode. The state changes at once, while the popup waits for Later,
// so play is already over during the delay.
void GameManager::Win() {
  const GameType type = GameContext::GameType;
  Cars* c = car.Get();
  switch (type) {
    case GameType::Parking: {
      // No stop: a bay counts only in P, which already holds the car.
      const ParkingLotManager* lots = ParkingLotManager::InstanceIfExists();
      // With no lot manager the run is rated as a single bay.
      const int bays = lots ? static_cast<int>(lots->ParkingLotList.size()) : 1;
      Stars = ParkingStars::Rate(engine::Engine::Get().time().GameSeconds() - StartSeconds, bays, Contacts);
      // Recorded right away and not in the delayed callback, so the stars are kept even if the
      // popup is never reached.
      ParkingStars::Record(GameContext::GetCurrentParking(), Stars);
      EndHideUI();
      Later(1.0, [] {
        // Evaluated when the delay ends. The rating popup replaces the win popup only on the rate
        // level, while "game_rate" is 0 and a ShowRate hook is installed.
        const bool rate = GameContext::GetCurrentParking() == Constants::RateLevel &&
                          engine::PlayerPrefs::GetInt("game_rate") == 0;
        if (rate && ResultPopupHooks::Get().ShowRate)
          ResultPopupHooks::Get().ShowRate();
        else
          ResultPopups::ShowWin(GameType::Parking);
      });
      GameState = GameState::EndGame;
      break;
    }
    case GameType::License:
    case GameType::Bonus:
      EndHideUI();
      if (c) c->Stop();
      // The mode is captured by value because the callback runs after Win has returned.
      Later(2.0, [type] { ResultPopups::ShowWin(type); });
      GameState = GameState::EndGame;
      break;
    case GameType::Vodid:
      // The city run goes on with the next fare: the state stays Play.
      if (c) c->Stop();
      if (auto* hud = HudUI::InstanceIfExists()) hud->HideCanvasController();
      Later(1.0, [] { ResultPopups::ShowWin(GameType::Vodid); });
      break;
    case GameType::None: break;
  }
}

// Every mode ends in EndGame here, Vodid included, unlike in Win. Bonus shows no lose popup.
void GameManager::Lose() {
  const GameType type = GameContext::GameType;
  Cars* c = car.Get();
  switch (type) {
    case GameType::Parking:
    case GameType::License:
      EndHideUI();
      if (c) c->Stop();
      Later(1.0, [type] { ResultPopups::ShowLose(type); });
      break;
    case GameType::Vodid:
      if (auto* hud = HudUI::InstanceIfExists()) hud->HideCanvasController();
      if (c) c->Stop();
      Later(1.0, [] { ResultPopups::ShowLose(GameType::Vodid); });
      break;
    case GameType::Bonus: EndHideUI(); break;
    case GameType::None: break;
  }
  GameState = GameState::EndGame;
}
