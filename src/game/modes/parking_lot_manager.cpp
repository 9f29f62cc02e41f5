/*
 * Keeps the bays of a level in Id order and walks the car through them one at a time. Init
 * collects and sorts the bays, and StartParking then clears them, makes the first one current and
 * subscribes to gear P. Each P runs CheckPassedParking, which moves _index on and either wins the
 * run or calls NextParking. _index is both the number of bays passed and the Id looked for next,
 * so the Ids must run 0, 1, 2 without gaps.
 */
#include "game/modes/parking_lot_manager.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/modes/hud_parking_manager.hpp"
#include "game/modes/level_lighting.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/tooltip_ui.hpp"

void ParkingLotManager::Init() {
  ParkingLotList.clear();
  std::vector<ParkingLot*> lots = engine::Engine::Get().FindObjectsOfType<ParkingLot>();
  std::stable_sort(lots.begin(), lots.end(), [](const ParkingLot* a, const ParkingLot* b) { return a->Id < b->Id; });
  for (ParkingLot* lot : lots) {
    ParkingLotList.push_back(lot->GetHandle<ParkingLot>());
    lot->Init();
  }
  if (IsNight) LevelLighting::TurnNight();
}

void ParkingLotManager::StartParking() {
  for (auto& lot : ParkingLotList)
    if (ParkingLot* l = lot.Get()) l->NoAction();
  if (StartLevelObjects) StartLevelObjects();
  NextParking();
  // _listening keeps a second StartParking from adding a second callback, which would check the
  // bay twice for one P.
  if (GearBox* gear = GearBox::InstanceIfExists(); gear && !_listening) {
    _listening = true;
    gear->GearPCallback.push_back([h = GetHandle<ParkingLotManager>()] {
      if (ParkingLotManager* m = h.Get()) m->CheckPassedParking();
    });
  }
  ShowCounter();
}

void ParkingLotManager::NextParking() {
  _lot.Reset();
  // When no bay has this Id, _lot stays empty and later P shifts do nothing.
  for (auto& lot : ParkingLotList)
    if (ParkingLot* l = lot.Get(); l && l->Id == _index) {
      _lot = lot;
      l->Action();
      return;
    }
}

void ParkingLotManager::CheckPassedParking() {
  ParkingLot* lot = _lot.Get();
  if (lot && !lot->IsSuccess() && !lot->IsPassed()) {
    // P during the run (not the P the run starts in) short of the bay: say what counts.
    GameRun* run = GameRun::Current();
    if (run && run->GameState == CarEnum::GameState::Play)
      TooltipUI::Explain("Not in the bay yet: park inside the orange bay, then shift to P");
    return;
  }
  if (!lot || lot->IsPassed()) return;
  ++_index;
  lot->Passed();
  ShowCounter();
  // With three bays, passing the last takes _index from 2 to 3, and 3 > 2 wins. Emptying _lot
  // first keeps another P from winning again.
  if (_index > static_cast<int>(ParkingLotList.size()) - 1) {
    _lot.Reset();
    if (GameRun* gm = GameRun::Current()) gm->Win();
  } else {
    NextParking();
  }
}

std::string ParkingLotManager::GetCurrentAmountParkingLot() const {
  return std::to_string(_index) + "/" + std::to_string(ParkingLotList.size());
}

bool ParkingLotManager::IsEndParking() const { return _index == static_cast<int>(ParkingLotList.size()); }

bool ParkingLotManager::IsCurrentLotSuccess() const {
  const ParkingLot* lot = _lot.Get();
  return lot && lot->IsSuccess();
}

engine::GameObject* ParkingLotManager::GetCurrentLot() const {
  ParkingLot* lot = _lot.Get();
  return lot ? &lot->gameObject() : nullptr;
}

void ParkingLotManager::ShowCounter() const {
  if (HUDParkingManager* hud = HUDParkingManager::InstanceIfExists()) hud->SetCounterText(GetCurrentAmountParkingLot());
}
