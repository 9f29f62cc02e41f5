#include "autopilot/parking_view.hpp"

#include "engine/engine.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/parking_camera_intro.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"

namespace autopilot {

namespace {

ParkingLot* Lot(int bayId) {
  ParkingLotManager* m = ParkingLotManager::InstanceIfExists();
  if (!m) return nullptr;
  for (const auto& h : m->ParkingLotList)
    if (ParkingLot* lot = h.Get(); lot && lot->Id == bayId) return lot;
  return nullptr;
}

}  // namespace

const LevelDefinition* ParkingView::Level() {
  LevelInfo* info = engine::Engine::Get().FindObjectOfType<LevelInfo>();
  return info ? &info->Data : nullptr;
}

ParkingView::BayLight ParkingView::Light(int bayId) {
  ParkingLot* lot = Lot(bayId);
  if (!lot) return BayLight::Idle;
  const std::string colour = lot->ColorState();
  if (colour == "green") return BayLight::Parked;
  if (colour == "orange") return BayLight::Waiting;
  return BayLight::Idle;
}

int ParkingView::CurrentBay() {
  ParkingLotManager* m = ParkingLotManager::InstanceIfExists();
  if (!m) return -1;
  int best = -1;
  for (const auto& h : m->ParkingLotList)
    if (ParkingLot* lot = h.Get(); lot && Light(lot->Id) != BayLight::Idle && (best < 0 || lot->Id < best)) best = lot->Id;
  return best;
}

bool ParkingView::AllPassed() {
  ParkingLotManager* m = ParkingLotManager::InstanceIfExists();
  return m && !m->ParkingLotList.empty() && m->IsEndParking();
}

engine::GameObject* ParkingView::PlayButton() {
  ParkingCameraIntro* intro = ParkingCameraIntro::InstanceIfExists();
  engine::GameObject* panel = intro ? intro->Panel.Get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  engine::GameObject* play = panel->Find("ButtonPlay");
  return play && play->activeInHierarchy() ? play : nullptr;
}

}  // namespace autopilot
