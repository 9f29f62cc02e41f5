#include "game/modes/level_templates.hpp"

#include <stdexcept>
#include <string>

#include "engine/engine.hpp"
#include "engine/static_shapes.hpp"
#include "engine/template_store.hpp"
#include "game/data/constants.hpp"
#include "game/modes/bay_numbers.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/car_platform.hpp"
#include "game/modes/bonus_mode.hpp"
#include "game/modes/city_facades.hpp"
#include "game/modes/city_nav_mesh.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_colliders.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/level_visuals.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/license_objects.hpp"
#include "game/modes/parking_content.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/modes/parking_point_direction.hpp"
#include "game/modes/traffic_light.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/modes/vodid_lot.hpp"
#include "game/modes/vodid_lot_manager.hpp"

using engine::GameObject;

namespace {
engine::Handle<LevelShape> ShapeOf(GameObject* bay, const char* child) {
  GameObject* o = bay->Find(child);
  LevelShape* s = o ? o->GetComponent<LevelShape>() : nullptr;
  return s ? s->GetHandle<LevelShape>() : engine::Handle<LevelShape>();
}

// A bay's lot component takes the bay's data, its painted shapes and its direction check; `arrow`
// hands the lot the bay's arrow object, as that kind of bay uses it.
template <typename Lot, typename ArrowFn>
void AddLots(GameObject* root, ArrowFn&& arrow) {
  GameObject* bays = root->Find("Bays");
  if (!bays) return;
  for (const auto& child : bays->Children()) {
    GameObject* bay = child.get();
    const auto* info = bay->GetComponent<LevelBayInfo>();
    if (!info) continue;
    auto* lot = bay->AddComponent<Lot>();
    lot->Id = info->Data.Id;
    lot->ColorWhite = info->Data.ColorWhite;
    lot->ColorOrange = info->Data.ColorOrange;
    lot->ColorGreen = info->Data.ColorGreen;
    lot->ParkingRenderer = ShapeOf(bay, "ParkingRenderer");
    lot->ArrowRenderer = ShapeOf(bay, "ArrowRenderer");
    if (GameObject* a = bay->Find("Arrow")) arrow(*lot, a);
    if (GameObject* point = bay->Find("PointParking")) {
      auto* direction = point->AddComponent<ParkingPointDirection>();
      direction->InActive = !info->Data.DirectionRequired;
      lot->PointParking = direction->GetHandle<ParkingPointDirection>();
    }
  }
}

// The level manager on the root with the start pose, the start gear and the night of the level.
template <typename Manager>
Manager* AddManager(GameObject* root, const LevelDefinition& level) {
  auto* manager = root->AddComponent<Manager>();
  manager->CarPosition = level.CarPosition;
  manager->CarRotation = level.CarRotation;
  manager->GearTutorial = level.GearTutorial;
  manager->IsNight = level.IsNight;
  return manager;
}

// The guiding arrow over a Parking or License bay.
template <typename Lot>
void GuideArrow(Lot& lot, GameObject* arrow) {
  lot.Arrow = arrow->GetHandle();
}

void AddIntroContent(GameObject* root, const char* name, const LevelIntro& intro) {
  if (GameObject* o = root->Find(name)) {
    auto* content = o->AddComponent<ParkingContent>();
    content->PositionPanelIntro = intro.PositionPanelIntro;
    content->PositionCameraIntro = intro.PositionCameraIntro;
    content->CameraRotate = intro.CameraRotate;
  }
}

void AddParkingComponents(GameObject* root, const LevelDefinition& level) {
  auto* manager = AddManager<ParkingLotManager>(root, level);
  // Traffic lights, traffic cars and enemy cars placed in a Parking level run from the start of the
  // run, and its platforms start listening for N.
  manager->StartLevelObjects = [] {
    TrafficLight::StartAll();
    StartTraffic();
    CarEnemy::RunAll();
    CarPlatform::InitAll();
  };
  AddLots<ParkingLot>(root, &GuideArrow<ParkingLot>);
  // With one bay there is nothing to tell apart.
  if (level.Bays.size() > 1) PaintBayNumbers(root, level);
  AddIntroContent(root, "ParkingContent", level.Intro);
}

void AddLicenseComponents(GameObject* root, const LevelDefinition& level) {
  auto* manager = AddManager<LicenseLotManager>(root, level);
  manager->Time = level.License.Time;
  manager->TimeAdded = level.License.TimeAdded;
  manager->Message = level.License.Message;
  AddLots<LicenseLot>(root, &GuideArrow<LicenseLot>);
  PaintBayNumbers(root, level);
  ConnectFailZones(root);
  AddIntroContent(root, "LicenseContent", level.Intro);
}

void AddVodidComponents(GameObject* root, const LevelDefinition& level) {
  auto* manager = root->AddComponent<VodidLotManager>();
  manager->CarPosition = level.CarPosition;
  manager->CarRotation = level.CarRotation;
  manager->GearTutorial = level.GearTutorial;
  auto* city = root->AddComponent<VodidCity>();
  city->CurrentVodidLevel = manager->GetHandle<VodidLotManager>();
  city->Streets = NavMeshInputOf(level);
  city->NavMesh = BuildNavMesh(level);
  // The bay's arrow is the destination marker: shown only while the bay is the destination.
  AddLots<VodidLot>(root, [](VodidLot& lot, GameObject* arrow) {
    lot.ArrowBlue = arrow->GetHandle();
    arrow->SetActive(false);
  });
  PaintBayNumbers(root, level);
  // The city's buildings, pavements, paint and street furniture never move or change: they are
  // drawn from one baked list each instead of a scene object per part, and a drawn-only part's
  // descriptor goes with its object.
  const auto drawnOnly = [](const engine::Component& c) {
    const auto* shape = dynamic_cast<const LevelShape*>(&c);
    return shape && !shape->Collides && !shape->IsTrigger;
  };
  for (const char* group : {"Facades", "Obstacles", "Markings", "Props"})
    if (GameObject* g = root->Find(group)) engine::BakeStaticShapes(*g, drawnOnly);
}
}  // namespace

GameObject* BuildPlayableLevel(const LevelDefinition& level, GameObject* parent) {
  engine::Engine& engine = engine::Engine::Get();
  // Held inactive until every component is in place, as a loaded template would be.
  engine.BeginBuild();
  GameObject* root = BuildLevelObjects(level);
  if (parent) root->SetParent(parent, false);
  if (level.Mode == CarEnum::GameType::Vodid) AddCityFacades(*root, level);
  AddLevelColliders(root);
  AddLevelVisuals(root);
  if (level.Mode == CarEnum::GameType::Parking) AddParkingComponents(root, level);
  if (level.Mode == CarEnum::GameType::License) AddLicenseComponents(root, level);
  if (level.Mode == CarEnum::GameType::Vodid) AddVodidComponents(root, level);
  if (level.Mode == CarEnum::GameType::Bonus) {
    AddBonusComponents(root, level);
    AddIntroContent(root, "IntroContent", level.Intro);
  }
  engine.EndBuild();
  return root;
}

void RegisterLevelTemplates(CarEnum::GameType mode, int count) {
  for (int n = 1; n <= count; ++n) {
    engine::TemplateStore::Register(LevelObjectName(mode, n), [mode, n](GameObject* parent) {
      LevelDefinition level;
      std::string error;
      // The store names the template and logs this one line; the level then counts as missing.
      if (!LoadLevelFile(LevelFilePath(mode, n), level, error)) throw std::runtime_error(error);
      return BuildPlayableLevel(level, parent);
    });
  }
}

void RegisterParkingLevelTemplates() { RegisterLevelTemplates(CarEnum::GameType::Parking, Constants::MaxParkingLevel); }

void RegisterVodidCityTemplate() { RegisterLevelTemplates(CarEnum::GameType::Vodid, 1); }
