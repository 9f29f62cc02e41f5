#include "autopilot/parking_view.hpp"

#include "engine/engine.hpp"
#include "game/modes/car_navigate.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/parking_camera_intro.hpp"
#include "game/modes/tutorial_first_play.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/modes/vodid_lot.hpp"
#include "game/modes/vodid_lot_manager.hpp"

#include <vector>

namespace autopilot {

namespace {

VodidLotManager* City() {
  VodidCity* city = VodidCity::InstanceIfExists();
  return city ? city->CurrentVodidLevel.Get() : nullptr;
}

// The bays of the running level: a Parking level's or a License course's, or the city's destinations.
std::vector<ParkingLot*> Lots() {
  std::vector<ParkingLot*> lots;
  if (VodidLotManager* city = City()) {
    for (const auto& h : city->ParkingLotList)
      if (VodidLot* lot = h.Get()) lots.push_back(lot);
    return lots;
  }
  if (ParkingLotManager* m = ParkingLotManager::InstanceIfExists())
    for (const auto& h : m->ParkingLotList)
      if (ParkingLot* lot = h.Get()) lots.push_back(lot);
  if (LicenseLotManager* m = LicenseLotManager::InstanceIfExists())
    for (const auto& h : m->LicenseLotList)
      if (LicenseLot* lot = h.Get()) lots.push_back(lot);
  return lots;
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
  // A city run has one destination at a time: the fare is done once its bay has been passed.
  if (VodidLotManager* city = City()) {
    const VodidLot* lot = city->CurrentLot();
    return lot && lot->IsPassed();
  }
  if (ParkingLotManager* m = ParkingLotManager::InstanceIfExists())
    return !m->ParkingLotList.empty() && m->IsEndParking();
  const LicenseLotManager* m = LicenseLotManager::InstanceIfExists();
  return m && !m->LicenseLotList.empty() && m->GetRemainTest() <= 0;
}

bool ParkingView::IsCity() { return City() != nullptr; }

std::vector<Vec2> ParkingView::Route() {
  std::vector<Vec2> route;
  if (const CarNavigate* navigate = engine::Engine::Get().FindObjectOfType<CarNavigate>())
    // The mesh's own corners: the driver finds the lane along them by the same rule as the line.
    for (const engine::Vec3& p : navigate->Route()) route.emplace_back(p.x, p.z);
  return route;
}

engine::GameObject* ParkingView::PlayButton() {
  // First-play pages over the intro are passed with their NEXT button, as a player passes them.
  for (TutorialFirstPlay* pages : engine::Engine::Get().FindObjectsOfType<TutorialFirstPlay>())
    if (pages->IsShown())
      if (engine::GameObject* card = pages->Panel->Find("Card/ButtonNext")) return card;
  ParkingCameraIntro* intro = ParkingCameraIntro::InstanceIfExists();
  engine::GameObject* panel = intro ? intro->Panel.Get() : nullptr;
  if (!panel || !panel->activeInHierarchy()) return nullptr;
  engine::GameObject* play = panel->Find("ButtonPlay");
  return play && play->activeInHierarchy() ? play : nullptr;
}

}  // namespace autopilot
