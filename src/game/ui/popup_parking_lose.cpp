/*
 * Handles a lost level: it shows the result and leads to the menu, a replay or the next level.
 * Menu and replay leave the stored level number alone, so a replay loads the same level. Skipping
 * waits for the video reward, then records the level as passed and either loads what follows or
 * closes in favour of a car offer.
 */
#include "game/ui/popup_parking_lose.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/car_models.hpp"
#include "game/data/player_models.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/rank_push.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

void PopupParkingLose::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::YouLose();
  RankPush::Put();
  // Hidden before the routine starts, since a previous opening may have left it visible; the
  // routine only ever shows it.
  if (auto* b = ButtonReplay.Get()) b->SetActive(false);
  RestartCoroutine("ShowReplay", ShowReplayLater());
  PopupAds::RectangleOn();
}

engine::Routine PopupParkingLose::ShowReplayLater() {
  co_await engine::WaitSeconds{ReplayDelay};
  if (auto* b = ButtonReplay.Get()) b->SetActive(true);
}

void PopupParkingLose::OnClickMenu() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadMenu();
}

void PopupParkingLose::OnClickReload() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadGame();
}

void PopupParkingLose::OnClickNext() {
  PopupAds::RewardVideo(ButtonCheckNext.Get(), AdsRewardID::Next, [h = GetHandle<PopupParkingLose>()] {
    // The reward can arrive after the popup is destroyed, so it goes through the handle and then
    // does nothing.
    if (PopupParkingLose* self = h.Get()) self->Skip();
  });
}

void PopupParkingLose::Skip() {
  const int level = GameContext::GetCurrentParking();
  PlayerModels::PassParkingLevel(level);
  const CarConfig* car = CarModels::GetCarByRequireLevelAds(level);
  // Goes straight on unless all three hold: a car is tied to this level, the player does not own
  // it yet, and a hook is set to present it. The null test must stay first because the next one
  // reads the car's Id.
  if (!car || CarModels::IsBuy(car->Id) || !ResultPopupHooks::Get().ShowUnlockCarAds) {
    PopupAds::RectangleOff();
    // The same way on as "next" after a win: a due bonus level, the menu after the last level.
    PopupParkingWin::LoadNextParking(level);
    return;
  }
  // LoadNextParking stores the next number itself; this path bypasses it and has to do so here.
  // After skipping level 7, level 8 is current while the car offer is open.
  GameContext::SetCurrentParking(level + 1);
  ResultPopupHooks::Get().ShowUnlockCarAds();
  if (auto* base = PopupBase.Get()) base->Exit();
}

PopupParkingLose& PopupParkingLose::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupParkingLose", canvas, Vec2(1000, 640), "LEVEL FAILED", UiStyle::Red, false);
  auto* popup = p.Root->AddComponent<PopupParkingLose>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupParkingLose>();
  // Turns a member function into a click callback that holds only a handle, so a press that
  // outlives the popup is ignored instead of calling into a destroyed object.
  auto on = [h](void (PopupParkingLose::*fn)()) {
    return [h, fn] {
      if (PopupParkingLose* l = h.Get()) (l->*fn)();
    };
  };
  engine::ui::Text& message = UiBuilder::Label("TxtMessage", p.Body, "Oh no, you crashed!", UiStyle::Heading, UiStyle::TextLight);
  UiBuilder::Place(message.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -10), Vec2(880, 80));

  AdsButtonCheck& check =
      PopupAds::CreateVideoButton("ButtonSkip", p.Body, "SKIP LEVEL", UiStyle::Purple, 20, on(&PopupParkingLose::OnClickNext));

  engine::ui::Button& menu = p.AddButton("ButtonMenu", "MENU", UiStyle::Blue);
  UiBuilder::OnClick(menu, on(&PopupParkingLose::OnClickMenu));
  engine::ui::Button& replay = p.AddButton("ButtonReplay", "REPLAY", UiStyle::Green);
  UiBuilder::OnClick(replay, on(&PopupParkingLose::OnClickReload));
  replay.navigation.isDefault = true;
  popup->ButtonReplay = replay.gameObject().GetHandle();
  popup->ButtonCheckNext = check.GetHandle<AdsButtonCheck>();
  return *popup;
}
