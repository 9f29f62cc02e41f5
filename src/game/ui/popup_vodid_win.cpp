/*
 * Pays and records a finished taxi fare, then lets the player triple the gold or move on. Show
 * pays first and starts CountDown, which holds back the next, menu and replay buttons for three
 * seconds, while the ×3 video can be taken at once. _totalGold links the two payments, and _x3Paid
 * limits the second to one per Show. Next and menu move the current fare on by one; replay leaves
 * it.
 */
#include "game/ui/popup_vodid_win.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/game_context.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/string_utils.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/win_popup_parts.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/ui/node_toggle.hpp"

using engine::Vec2;

namespace {
void BurstCoins(const engine::Handle<engine::GameObject>& h) { WinPopupParts::BurstCoins(h.Get()); }
}  // namespace

// Each call pays the gold again, so it must run once per win.
void PopupVodidWin::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::YouWin();
  SoundUtils::Audience();
  const int level = GameContext::GetCurrentVodid();
  // Measured before this win passes the fare: a replay is a fare below the highest unlocked.
  _totalGold = PopupParkingWin::WinGold(level, PlayerModels::GetPlayerData().VodidMaxLevel);
  _x3Paid = false;
  PlayerModels::SetGold(_totalGold);
  SetText(TxtLevel, "CITY CAR DRIVING LEVEL " + std::to_string(level));
  SetText(TxtGold, Toval::StringUtils::FormatCurrency(_totalGold));
  PlayerModels::PassVodidLevel(level);
  _maxTime = 3;
  SetText(TxtTime, std::to_string(_maxTime));
  if (auto* t = TxtTime.Get()) t->gameObject().SetActive(true);
  SetShown(ButtonX2, true);
  SetShown(ButtonNext, false);
  SetShown(ButtonPrev, false);
  SetShown(Coin, false);
  // A countdown still running from an earlier opening is replaced, so two never lower _maxTime
  // together.
  RestartCoroutine("CountDown", CountDown());
  PopupAds::RectangleOn();
}

// Counts 3, 2, 1, 0 a second apart: the coins burst at the change to 2, and after the change to 0
// the timer gives way to the buttons.
engine::Routine PopupVodidWin::CountDown() {
  bool first = true;
  while (_maxTime > 0) {
    co_await engine::WaitSeconds{1.0};
    --_maxTime;
    SetText(TxtTime, std::to_string(_maxTime));
    if (first) BurstCoins(Coin);
    first = false;
  }
  if (auto* t = TxtTime.Get()) t->gameObject().SetActive(false);
  SetShown(ButtonNext, true);
  SetShown(ButtonPrev, true);
}

void PopupVodidWin::OnClickX3() {
  // The popup may be gone when the video ends, so the callback keeps a handle and looks the popup
  // up again.
  PopupAds::RewardVideo(ButtonCheckX2.Get(), AdsRewardID::X3GoldVodid, [h = GetHandle<PopupVodidWin>()] {
    PopupVodidWin* self = h.Get();
    // One reward per win, however often the video service reports it.
    if (!self || self->_x3Paid) return;
    self->_x3Paid = true;
    // Show has already paid one share, so twice the gold on top makes the ×3: for 500, another
    // 1000 is paid and the label reads 1500.
    PlayerModels::SetGold(self->_totalGold * 2);
    SetText(self->TxtGold, Toval::StringUtils::FormatCurrency(static_cast<std::int64_t>(self->_totalGold) * 3));
    SetShown(self->ButtonX2, false);
    SoundUtils::GoldCollectX2();
    BurstCoins(self->Coin);
  });
}

void PopupVodidWin::OnClickNext() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  if (HudUI* hud = HudUI::InstanceIfExists()) hud->ShowCanvasController();
  // Moved on before the hook runs, so the hook finds the new fare as the current one. The hook may
  // be unset and is then skipped.
  GameContext::SetCurrentVodid(GameContext::GetCurrentVodid() + 1);
  if (const auto& next = ResultPopupHooks::Get().NextVodidFare) next();
  if (TooltipUI* tip = TooltipUI::InstanceIfExists()) tip->Show("Find Next Parking Around", CarEnum::TooltipIconType::Info);
  if (auto* base = PopupBase.Get()) base->Exit();
}

void PopupVodidWin::OnClickMenu() {
  // OnClickReplay leaves out this step, which is the only difference between the two: it returns
  // to the menu with the won fare still current.
  GameContext::SetCurrentVodid(GameContext::GetCurrentVodid() + 1);
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadMenu();
}

void PopupVodidWin::OnClickReplay() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadMenu();
}

PopupVodidWin& PopupVodidWin::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupVodidWin", canvas, Vec2(1000, 760), "FARE COMPLETE!", UiStyle::Green, false);
  auto* popup = p.Root->AddComponent<PopupVodidWin>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupVodidWin>();
  // Turns a member function into a button callback that does nothing once the popup is gone.
  auto on = [h](void (PopupVodidWin::*fn)()) {
    return [h, fn] {
      if (PopupVodidWin* w = h.Get()) (w->*fn)();
    };
  };

  const WinPopupParts parts =
      WinPopupParts::Build(p, "CITY CAR DRIVING LEVEL", on(&PopupVodidWin::OnClickX3), on(&PopupVodidWin::OnClickMenu),
                           on(&PopupVodidWin::OnClickReplay), on(&PopupVodidWin::OnClickNext));
  // Only PopupBase is set directly above; the labels, buttons and coin node that Show uses depend
  // on this call.
  parts.Wire(*popup);
  return *popup;
}
