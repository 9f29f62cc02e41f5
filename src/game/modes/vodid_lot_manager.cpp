/*
 * Drives a city run from fare to fare. Init gathers the bays, StartVodid clears them and picks the
 * first destination, and gear P leads to CheckPassedParking, which passes the bay and reports the
 * win. NextParking then reads the current fare again, so progress must be recorded before it is
 * called.
 */
#include "game/modes/vodid_lot_manager.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "game/data/game_context.hpp"
#include "game/data/player_models.hpp"
#include "game/modes/car_navigate.hpp"
#include "game/modes/hud_vodid_manager.hpp"
#include "game/modes/vodid_lot.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"

void VodidLotManager::Init() {
  ParkingLotList.clear();
  std::vector<VodidLot*> lots;
  if (engine::GameObject* bays = gameObject().Find("Bays"))
    for (const auto& bay : bays->Children())
      if (auto* lot = bay->GetComponent<VodidLot>()) lots.push_back(lot);
  // Bays sharing an Id keep their child order, and NextParking takes the first match.
  std::stable_sort(lots.begin(), lots.end(), [](const VodidLot* a, const VodidLot* b) { return a->Id < b->Id; });
  for (VodidLot* lot : lots) {
    ParkingLotList.push_back(lot->GetHandle<VodidLot>());
    lot->Init();
  }
}

void VodidLotManager::StartVodid() {
  for (auto& lot : ParkingLotList)
    if (VodidLot* l = lot.Get()) l->NoAction();
  NextParking();
  // The flag keeps a restarted run from adding a second callback. The callback holds a handle, not
  // a pointer, so it does nothing once the manager is gone.
  if (GearBox* gear = GearBox::InstanceIfExists(); gear && !_listening) {
    _listening = true;
    gear->GearPCallback.push_back([h = GetHandle<VodidLotManager>()] {
      if (VodidLotManager* m = h.Get()) m->CheckPassedParking();
    });
  }
  ShowCounter();
}

void VodidLotManager::NextParking() {
  // Cleared first, so that when no bay matches, gear P finds no destination to complete.
  _lot.Reset();
  const int fare = GameContext::GetCurrentVodid();
  for (auto& lot : ParkingLotList)
    if (VodidLot* l = lot.Get(); l && l->Id == fare) {
      _lot = lot;
      l->Action();
      if (GameRun* gm = GameRun::Current())
        if (Cars* car = gm->car.Get())
          if (auto* nav = car->GetComponent<CarNavigate>()) nav->SetDestination(l->gameObject());
      // The fare just won has been recorded by now: the counter shows the player's progress.
      ShowCounter();
      return;
    }
  engine::Log::Info("VodidLotManager: no bay for fare " + std::to_string(fare) + "; the city is done");
  LoadingManager::LoadMenu();
}

void VodidLotManager::CheckPassedParking() {
  VodidLot* lot = _lot.Get();
  // The IsPassed test stops a second press of P in the same bay from winning the fare twice.
  if (!lot || !lot->IsSuccess() || lot->IsPassed()) return;
  lot->Passed();
  ShowCounter();
  if (GameRun* gm = GameRun::Current()) gm->Win();
}

std::string VodidLotManager::GetCurrentAmountParkingLot() const {
  return std::to_string(PlayerModels::GetPlayerData().VodidMaxLevel) + "/" + std::to_string(ParkingLotList.size());
}

bool VodidLotManager::IsEndParking() const {
  return PlayerModels::GetPlayerData().VodidMaxLevel == static_cast<int>(ParkingLotList.size());
}

bool VodidLotManager::IsCurrentLotSuccess() const {
  const VodidLot* lot = _lot.Get();
  return lot && lot->IsSuccess();
}

engine::GameObject* VodidLotManager::GetCurrentLot() const {
  VodidLot* lot = _lot.Get();
  return lot ? &lot->gameObject() : nullptr;
}

void VodidLotManager::ShowCounter() const {
  if (HUDVodidManager* hud = HUDVodidManager::InstanceIfExists()) hud->SetCounterText(GetCurrentAmountParkingLot());
}
