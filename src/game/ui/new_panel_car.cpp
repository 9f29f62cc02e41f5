/*
 * Runs the garage: Show swaps it in for the main view, and Init fills the slots and previews a
 * car. CurrentSlot holds the previewed car, while CarActive in the car data is the equipped one;
 * the two differ while the player browses. CheckGroup compares them to choose the buttons, so it
 * must run again after a purchase or an equip. Leaving goes through New_PanelBottom, which calls
 * Hide here.
 */
#include "game/ui/new_panel_car.hpp"

#include <string>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_models.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/string_utils.hpp"
#include "game/ui/car_slot.hpp"
#include "game/ui/gold_ui.hpp"
#include "game/ui/level_grid.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/menu_toast.hpp"
#include "game/ui/new_panel_bottom.hpp"
#include "game/ui/ui_screens.hpp"
#include "game/vehicle/car_catalogue_look.hpp"

namespace {
void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

void New_PanelCar::Awake() {
  ComponentBase::Awake();
  UiScreens::Add(this, "MenuCar", [this] { return IsShown(); });
}

void New_PanelCar::OnDestroy() { UiScreens::Remove(this); }

void New_PanelCar::Start() { ShowCar(CarModels::GetCarData().CarActive); }

void New_PanelCar::Show() {
  SoundUtils::Door();
  New_PanelBottom::Instance()->Hide();
  SetActive(Panel, true);
  Init();
}

// Ids count from 0 but the shown number from 1, so id 6 reads "No. 07" and id 11 reads "No. 12".
std::string New_PanelCar::CarName(int id) { return CarStyleName(CarLookForId(id).Style) + "  No. " + TwoDigits(id + 1); }

// Until a slot has been chosen, the equipped car stands in as the previewed one.
int New_PanelCar::CurrentId() const {
  if (CarSlot* s = CurrentSlot.Get()) return s->Id();
  return CarModels::GetCarData().CarActive;
}

void New_PanelCar::ConfigSlots() {
  const auto& configs = CarModels::CarConfigs();
  // Stops at the shorter of the two lists, so extra slots or extra cars are left alone.
  for (std::size_t i = 0; i < configs.size() && i < Slots.size(); ++i)
    if (CarSlot* s = Slots[i].Get()) s->Config(configs[i]);
}

void New_PanelCar::Init() {
  ConfigSlots();
  const int active = CarModels::GetCarData().CarActive;
  // Only fills an empty CurrentSlot, so reopening the panel returns to the car last previewed. The
  // range check guards the index against a stored id that has no slot.
  if (!CurrentSlot && active >= 0 && active < static_cast<int>(Slots.size()))
    CurrentSlot = Slots[static_cast<std::size_t>(active)];
  const int id = CurrentId();
  CheckGroup(id);
  ShowCar(id);
  SetActivePanel(CurrentSlot.Get());
  // The previewed car is where gamepad focus lands when the panel opens.
  for (auto& slot : Slots)
    if (CarSlot* s = slot.Get())
      if (auto* b = s->GetComponent<engine::ui::Selectable>()) b->navigation.isDefault = s == CurrentSlot.Get();
  if (CarSlot* s = CurrentSlot.Get())
    RestartCoroutine("center", LevelGrid::CenterAfterShow(Scroll, s->gameObject().GetHandle(), 0));
}

void New_PanelCar::ShowCar(int id) {
  // An id outside the list hides every model.
  for (std::size_t i = 0; i < CarShowList.size(); ++i) SetActive(CarShowList[i], static_cast<int>(i) == id);
}

void New_PanelCar::CheckGroup(int id) {
  // Everything is hidden first, then one of three cases applies: not owned, owned but not
  // equipped, or in use. An id with no catalogue entry gets a name and no buttons.
  SetActive(GroupBuy, false);
  SetActive(GroupEquip, false);
  SetActive(ButtonWatchAds, false);
  SetActive(TagInUse, false);
  const CarConfig* car = CarModels::GetCarConfig(id);
  if (TxtCarName) TxtCarName->text = CarName(id);
  if (!car) return;
  if (!CarModels::IsBuy(id)) {
    SetActive(GroupBuy, true);
    SetActive(ButtonWatchAds, PlayerModels::GetPlayerData().ParkingMaxLevel >= car->LevelRequireAds);
    if (TxtGold) TxtGold->text = Toval::StringUtils::FormatCurrency(car->Gold);
  } else if (CarModels::GetCarData().CarActive != id) {
    SetActive(GroupEquip, true);
  } else {
    SetActive(TagInUse, true);
  }
}

void New_PanelCar::OnClickBuyGold() {
  const int id = CurrentId();
  const CarConfig* car = CarModels::GetCarConfig(id);
  // The ownership check comes before the payment, so another click after buying doesn't charge
  // again.
  if (!car || CarModels::IsBuy(id)) return;
  if (!GoldUI::Afford(car->Gold)) return;
  // UpdateGold takes a change, not a new balance, hence the minus sign.
  GoldUI::Instance()->UpdateGold(-car->Gold);
  BuyCar(id);
}

void New_PanelCar::OnClickWatchAds() {
  // The car watched for is the one bought, even if the preview changes while the video plays.
  if (!MenuHooks::RewardedVideoReady()) {
    MenuToast::Tell("NO VIDEO AVAILABLE NOW, TRY AGAIN LATER");
    return;
  }
  const int id = CurrentId();
  // The panel may be gone when the video pays, so the callback holds a handle and the car's id.
  auto self = GetHandle<New_PanelCar>();
  MenuHooks::RewardedVideo(MenuHooks::RewardBuyCar, [self, id](int paidId) {
    New_PanelCar* panel = self.Get();
    if (!panel || paidId != MenuHooks::RewardBuyCar) return;
    panel->BuyCar(id);
    if (MenuHooks::Get().CarUnlockedByVideo) MenuHooks::Get().CarUnlockedByVideo(id);
  });
}

void New_PanelCar::BuyCar(int id) {
  SoundUtils::Equip();
  CarModels::Buy(id);
  // Refreshes for the car previewed now, which may not be `id` if the player moved on during the
  // video.
  CheckGroup(CurrentId());
  for (auto& e : EffectBuyCarList) {
    if (!e) continue;
    // Off and on again, so an effect still showing from an earlier buy plays from its start.
    e->SetActive(false);
    e->SetActive(true);
  }
  // A second purchase within the 2 seconds restarts the wait, so its effects aren't cut short by
  // the first.
  RestartCoroutine("effects", HideEffects());
  ConfigSlots();
  SoundUtils::Audience();
}

engine::Routine New_PanelCar::HideEffects() {
  co_await engine::WaitSeconds{2.0};
  for (auto& e : EffectBuyCarList) SetActive(e, false);
}

void New_PanelCar::OnClickEquip() {
  const int id = CurrentId();
  // Only owned cars can be selected; the equip button is never offered for others.
  if (!CarModels::IsBuy(id)) return;
  SoundUtils::Equip();
  // Clearing every tick before setting one leaves no tick on the car equipped before.
  for (auto& s : Slots)
    if (CarSlot* slot = s.Get(); slot && slot->TickIcon) slot->TickIcon->SetActive(false);
  if (CarSlot* s = CurrentSlot.Get(); s && s->TickIcon) s->TickIcon->SetActive(true);
  // Must come before CheckGroup, which reads CarActive to show the in-use tag instead of the equip
  // button.
  CarModels::Equip(id);
  CheckGroup(id);
}

void New_PanelCar::OnClickExit() { New_PanelBottom::Instance()->Show(); }

void New_PanelCar::Hide(const std::function<void()>& callback) {
  SetActive(Panel, false);
  // Runs with the panel already hidden and before the preview goes back to the equipped car.
  // CurrentSlot is not reset here.
  if (callback) callback();
  ShowCar(CarModels::GetCarData().CarActive);
  if (MenuHooks::Get().ShowBackfillInterstitial) MenuHooks::Get().ShowBackfillInterstitial();
}

void New_PanelCar::SetActivePanel(CarSlot* current) {
  // With `current` null no slot matches, so every mark goes off.
  for (auto& s : Slots)
    if (CarSlot* slot = s.Get()) SetActive(slot->ActivePanel, slot == current);
}
