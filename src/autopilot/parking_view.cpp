#include "autopilot/parking_view.hpp"

#include "engine/engine.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/parking_camera_intro.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"

namespace autopilot {

namespace {

// The bays of the level in the scene, Parking or License.
std::vector<ParkingLot*> Lots() {
  std::vector<ParkingLot*> out;
  if (ParkingLotManager* m = ParkingLotManager::InstanceIfExists())
    for (const auto& h : m->ParkingLotList)
      if (ParkingLot* lot = h.Get()) out.push_back(lot);
  if (LicenseLotManager* m = LicenseLotManager::InstanceIfExists())
    for (const auto& h : m->LicenseLotList)
      if (LicenseLot* lot = h.Get()) out.push_back(lot);
  return out;
}

ParkingLot* Lot(int bayId) {
  for (ParkingLot* lot : Lots())
    if (lot->Id == bayId) return lot;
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
  int best = -1;
  for (ParkingLot* lot : Lots())
    if (Light(lot->Id) != BayLight::Idle && (best < 0 || lot->Id < best)) best = lot->Id;
  return best;
}

bool ParkingView::AllPassed() {
  if (ParkingLotManager* m = ParkingLotManager::InstanceIfExists())
    return !m->ParkingLotList.empty() && m->IsEndParking();
  const LicenseLotManager* m = LicenseLotManager::InstanceIfExists();
  return m && !m->LicenseLotList.empty() && m->GetRemainTest() <= 0;
}

engine::GameObject* ParkingView::PlayButton() {
  ParkingCameraIntro* intro = ParkingCameraIntro::InstanceIfExists();
  engine::GameObject* panel = intro ? intro->Panel.Get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  engine::GameObject* play = panel->Find("ButtonPlay");
  return play && play->activeInHierarchy() ? play : nullptr;
}

}  // namespace autopilot
