/*
 * Drives the order of a driving test. Init collects the bays sorted by Id, and StartLicense then
 * resets them, activates the first and subscribes to gear and engine events. From there each P
 * press may advance _index, which is at once the count of passed bays and the Id of the bay to
 * park in. Init must run before StartLicense, which works on the list it fills.
 */
#include "game/modes/license_lot_manager.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/modes/hud_license_manager.hpp"
#include "game/modes/level_lighting.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_ruler.hpp"
#include "game/modes/license_sounds.hpp"
#include "game/modes/traffic_light.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/tooltip_ui.hpp"

namespace {
HUDLicenseManager* Hud() { return HUDLicenseManager::InstanceIfExists(); }

void Tip(const std::string& message, CarEnum::TooltipIconType icon) {
  if (TooltipUI* tip = TooltipUI::InstanceIfExists()) tip->Show(message, icon);
}
}  // namespace

void LicenseLotManager::Init() {
  LicenseLotList.clear();
  std::vector<LicenseLot*> lots = engine::Engine::Get().FindObjectsOfType<LicenseLot>();
  std::stable_sort(lots.begin(), lots.end(), [](const LicenseLot* a, const LicenseLot* b) { return a->Id < b->Id; });
  for (LicenseLot* lot : lots) {
    LicenseLotList.push_back(lot->GetHandle<LicenseLot>());
    lot->Init();
  }
  if (IsNight) LevelLighting::TurnNight();
}

void LicenseLotManager::StartLicense() {
  // All bays are reset before NextLicenseLot activates the first one; the other way round, the
  // reset would undo that activation.
  for (auto& lot : LicenseLotList)
    if (LicenseLot* l = lot.Get()) l->NoAction();
  TrafficLight::StartAll();
  StartTraffic();
  NextLicenseLot();
  Listen();
  if (HUDLicenseManager* hud = Hud()) {
    hud->ClockTimeInit();
    hud->UpdateTestNumber(GetRemainTest());
  }
  if (!Message.empty()) Tip(Message, CarEnum::TooltipIconType::Info);
}

// Subscribes once per manager. If a restart added the callbacks again, one engine stop would be
// charged twice.
void LicenseLotManager::Listen() {
  if (_listening) return;
  _listening = true;
  // The callbacks hold a handle, not a raw pointer, so one that outlives this manager does
  // nothing.
  const auto self = GetHandle<LicenseLotManager>();
  const auto on = [self](void (LicenseLotManager::*method)()) {
    return [self, method] {
      if (LicenseLotManager* m = self.Get()) (m->*method)();
    };
  };
  if (GearBox* gear = GearBox::InstanceIfExists()) {
    gear->GearPCallback.push_back(on(&LicenseLotManager::CheckPassedLicenseLot));
    gear->GearRCallback.push_back(on(&LicenseLotManager::CheckIfGearR));
    gear->GearNCallback.push_back(on(&LicenseLotManager::CheckIfGearN));
    gear->GearDCallback.push_back(on(&LicenseLotManager::CheckIfGearD));
  }
  const GameRun* gm = GameRun::Current();
  if (ButtonEngineStartStopUI* button = gm ? gm->C_ButtonEngine.Get() : nullptr)
    button->EngineStopCallback.push_back(on(&LicenseLotManager::CheckEngineStop));
}

// Finds the bay by Id, not by list position, so the Ids must run from 0 without gaps. With no
// match _lot stays empty, and pressing P passes nothing.
void LicenseLotManager::NextLicenseLot() {
  _lot.Reset();
  for (auto& lot : LicenseLotList)
    if (LicenseLot* l = lot.Get(); l && l->Id == _index) {
      _lot = lot;
      l->Action();
      return;
    }
}

void LicenseLotManager::CheckPassedLicenseLot() {
  LicenseLot* lot = _lot.Get();
  if (!lot || !lot->IsSuccess() || lot->IsPassed()) return;
  if (const auto& pass = LicenseSounds::Get().PassLicense) pass();
  // Advanced before the HUD update and NextLicenseLot, as both depend on the new value.
  ++_index;
  lot->Passed();
  if (HUDLicenseManager* hud = Hud()) hud->UpdateTestNumber(GetRemainTest());
  // With 3 bays, passing the last makes _index 3, which is above 2, so the current bay is cleared
  // and the finish hint shown. The size is cast to int before subtracting, because an unsigned 0
  // minus 1 would wrap to a huge number.
  if (_index > static_cast<int>(LicenseLotList.size()) - 1) {
    _lot.Reset();
    Tip("Go to finish point", CarEnum::TooltipIconType::Finish);
  } else {
    NextLicenseLot();
  }
}

void LicenseLotManager::CheckEngineStop() {
  // Stopping the engine costs nothing before the first D or outside play.
  if (!_isStartLicense || !LicenseRuler::IsPlaying()) return;
  if (HUDLicenseManager* hud = Hud()) hud->UpdateScore(LicenseRuler::EngineOff);
  LicenseRuler::Warn("Engine off");
}

int LicenseLotManager::GetRemainTest() const { return static_cast<int>(LicenseLotList.size()) - _index; }

bool LicenseLotManager::IsCurrentLotSuccess() const {
  const LicenseLot* lot = _lot.Get();
  return lot && lot->IsSuccess();
}

engine::GameObject* LicenseLotManager::GetCurrentLot() const {
  LicenseLot* lot = _lot.Get();
  return lot ? &lot->gameObject() : nullptr;
}
