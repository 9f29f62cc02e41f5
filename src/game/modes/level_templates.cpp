#include "game/modes/level_templates.hpp"

#include <stdexcept>
#include <string>

#include "engine/engine.hpp"
#include "engine/template_store.hpp"
#include "game/data/constants.hpp"
#include "game/modes/city_nav_mesh.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_colliders.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/level_visuals.hpp"
#include "game/modes/parking_content.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/modes/parking_point_direction.hpp"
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

// The fields every bay kind shares, from the bay's definition and the objects built under it.
void FillLot(ParkingLot& lot, GameObject* bay, const LevelBay& data) {
  lot.Id = data.Id;
  lot.ColorWhite = data.ColorWhite;
  lot.ColorOrange = data.ColorOrange;
  lot.ColorGreen = data.ColorGreen;
  lot.ParkingRenderer = ShapeOf(bay, "ParkingRenderer");
  lot.ArrowRenderer = ShapeOf(bay, "ArrowRenderer");
  if (GameObject* point = bay->Find("PointParking")) {
    auto* direction = point->AddComponent<ParkingPointDirection>();
    direction->InActive = !data.DirectionRequired;
    lot.PointParking = direction->GetHandle<ParkingPointDirection>();
  }
}

// Calls `add` with each bay object of the level and its definition.
template <typename Fn>
void ForEachBay(GameObject* root, Fn&& add) {
  if (GameObject* bays = root->Find("Bays"))
    for (const auto& child : bays->Children())
      if (const auto* info = child->GetComponent<LevelBayInfo>()) add(child.get(), info->Data);
}

void AddParkingComponents(GameObject* root, const LevelDefinition& level) {
  auto* manager = root->AddComponent<ParkingLotManager>();
  manager->CarPosition = level.CarPosition;
  manager->CarRotation = level.CarRotation;
  manager->GearTutorial = level.GearTutorial;
  manager->IsNight = level.IsNight;

  ForEachBay(root, [](GameObject* bay, const LevelBay& data) {
    auto* lot = bay->AddComponent<ParkingLot>();
    FillLot(*lot, bay, data);
    if (GameObject* arrow = bay->Find("Arrow")) lot->Arrow = arrow->GetHandle();
  });

  if (GameObject* intro = root->Find("ParkingContent")) {
    auto* content = intro->AddComponent<ParkingContent>();
    content->PositionPanelIntro = level.Intro.PositionPanelIntro;
    content->PositionCameraIntro = level.Intro.PositionCameraIntro;
    content->CameraRotate = level.Intro.CameraRotate;
  }
}
void AddVodidComponents(GameObject* root, const LevelDefinition& level) {
  auto* manager = root->AddComponent<VodidLotManager>();
  manager->CarPosition = level.CarPosition;
  manager->CarRotation = level.CarRotation;
  manager->GearTutorial = level.GearTutorial;
  auto* city = root->AddComponent<VodidCity>();
  city->CurrentVodidLevel = manager->GetHandle<VodidLotManager>();
  city->NavMesh = BuildNavMesh(level);
  ForEachBay(root, [](GameObject* bay, const LevelBay& data) {
    auto* lot = bay->AddComponent<VodidLot>();
    FillLot(*lot, bay, data);
    // The bay's guiding arrow is the destination marker: shown only while the bay is the destination.
    if (GameObject* arrow = bay->Find("Arrow")) {
      lot->ArrowBlue = arrow->GetHandle();
      arrow->SetActive(false);
    }
  });
}
}  // namespace

GameObject* BuildPlayableLevel(const LevelDefinition& level, GameObject* parent) {
  engine::Engine& engine = engine::Engine::Get();
  // Held inactive until every component is in place, as a loaded template would be.
  engine.BeginBuild();
  GameObject* root = BuildLevelObjects(level);
  if (parent) root->SetParent(parent, false);
  AddLevelColliders(root);
  AddLevelVisuals(root);
  if (level.Mode == CarEnum::GameType::Parking) AddParkingComponents(root, level);
  if (level.Mode == CarEnum::GameType::Vodid) AddVodidComponents(root, level);
  engine.EndBuild();
  return root;
}

void RegisterParkingLevelTemplates() {
  for (int n = 1; n <= Constants::MaxParkingLevel; ++n) {
    engine::TemplateStore::Register(LevelObjectName(CarEnum::GameType::Parking, n), [n](GameObject* parent) {
      LevelDefinition level;
      std::string error;
      // The store names the template and logs this one line; the level then counts as missing.
      if (!LoadLevelFile(LevelFilePath(CarEnum::GameType::Parking, n), level, error)) throw std::runtime_error(error);
      return BuildPlayableLevel(level, parent);
    });
  }
}

void RegisterVodidCityTemplate() {
  engine::TemplateStore::Register(LevelObjectName(CarEnum::GameType::Vodid, 1), [](GameObject* parent) {
    LevelDefinition level;
    std::string error;
    if (!LoadLevelFile(LevelFilePath(CarEnum::GameType::Vodid, 1), level, error)) throw std::runtime_error(error);
    return BuildPlayableLevel(level, parent);
  });
}
