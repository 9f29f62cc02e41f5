/*
 * Builds the reward popups of the menu and game scenes and connects them to the hooks that other
 * screens call. Registration hands both builders to the scene content, where each looks up the
 * node "Canvas" and builds nothing without it. The game builder also puts the reward offer in
 * front of the Parking win popup.
 */
#include "game/ui/reward_popups.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "game/data/constants.hpp"
#include "game/framework/scene_content.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/popup_daily_gift.hpp"
#include "game/ui/popup_free_car.hpp"
#include "game/ui/popup_free_car_claim.hpp"
#include "game/ui/popup_free_key.hpp"
#include "game/ui/popup_lucky_box.hpp"
#include "game/ui/popup_gift.hpp"
#include "game/ui/popup_reward.hpp"
#include "game/ui/popup_surprise_box.hpp"
#include "game/ui/popup_unlock_car_ads.hpp"
#include "game/ui/result_popups.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/popup_wheel.hpp"
#include "game/ui/win_reward_offers.hpp"

namespace {
// The popup is looked up when the hook runs, not when it is installed, so a hook may be set before
// its popup exists and does nothing while there is none.
template <typename T>
void ShowIfThere() {
  if (T* popup = T::InstanceIfExists()) popup->Show();
}

// The menu's notice dialog and toast were built first; they must draw over the reward popups.
void KeepOnTop(engine::GameObject* canvas, const char* name) {
  if (engine::GameObject* o = canvas->Find(name)) o->SetSiblingIndex(static_cast<int>(canvas->ChildCount()) - 1);
}
}  // namespace

void BuildMenuRewardPopups(engine::GameObject* canvas) {
  if (!canvas) return;
  PopupDailyGift::Create(canvas);
  PopupWheel::Create(canvas);
  PopupGift::Create(canvas);
  PopupReward::Create(canvas);
  // Each call moves its node to the last place among the canvas's children, so this order leaves
  // the toast above the notice dialog.
  KeepOnTop(canvas, "PopupUI");
  KeepOnTop(canvas, "Toast");
}

void BuildGameRewardPopups(engine::GameObject* canvas) {
  if (!canvas) return;
  PopupFreeCar::Create(canvas);
  PopupFreeCar_Claim::Create(canvas);
  PopupUnlockCarAds::Create(canvas);
  PopupLuckyBox::Create(canvas);
  PopupFreeKey::Create(canvas);
  PopupSurpriseBox::Create(canvas);
  PopupReward::Create(canvas);
  ResultPopupHooks::Get().ShowFreeCar = &ShowIfThere<PopupFreeCar>;
  ResultPopupHooks::Get().ShowUnlockCarAds = &ShowIfThere<PopupUnlockCarAds>;
  // A Parking win may offer a reward first; the offer opens the win popup when it closes.
  auto& table = ResultPopups::Table();
  // The Parking popups must be registered before this runs; with no entry there is nothing to wrap
  // and the offer step is left out.
  if (auto parking = table.find(CarEnum::GameType::Parking); parking != table.end()) {
    // A copy is needed because Register overwrites this same entry. The new win callback holds the
    // old one and calls it only when no offer was shown; the lose callback passes through
    // unchanged.
    ResultPopup popups = parking->second;
    ResultPopups::Register(
        CarEnum::GameType::Parking,
        [win = popups.Win] {
          if (!WinRewardOffers::ShowBeforeWin() && win) win();
        },
        popups.Lose);
  }
}

void RegisterRewardPopups() {
  // A second call would add the same content again and build the popups twice.
  static bool done = false;
  if (done) return;
  done = true;
  AddSceneContent(Constants::MenuScene, [] { BuildMenuRewardPopups(engine::Engine::Get().Find("Canvas", true)); });
  AddSceneContent(Constants::GameScene, [] { BuildGameRewardPopups(engine::Engine::Get().Find("Canvas", true)); });
}

void InstallRewardPopupHooks() {
  MenuHooks::Get().OpenWheel = &ShowIfThere<PopupWheel>;
  MenuHooks::Get().OpenGift = &ShowIfThere<PopupGift>;
}
