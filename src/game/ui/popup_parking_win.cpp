/*
 * Settles a won level and leads on from it. Opening works out and pays the gold, records the pass,
 * and starts a countdown that holds back the navigation buttons while the video bonus is on offer.
 * The amount paid is kept so that the bonus can be derived from it later. The stored level number
 * stays at the won level while the popup is open, and the callbacks rely on that: next and menu
 * advance it, replay does not.
 */
#include "game/ui/popup_parking_win.hpp"

#include <cmath>

#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/favorite_models.hpp"
#include "game/data/parking_stars.hpp"
#include "game/data/player_models.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/parking_level_type.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/string_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/online/rank_push.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/win_popup_parts.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/ui/node_toggle.hpp"

using engine::Vec2;

namespace {

// The three stars under the level's name, lit as many as the win earned.
void BuildStars(PopupParkingWin& popup, engine::GameObject* body) {
  engine::ui::RectTransform& row = UiBuilder::Node("Stars", body);
  UiBuilder::Place(row, Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -100), Vec2(300, 80));
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image& star = UiBuilder::Image("Star_" + std::to_string(i + 1), &row.gameObject(), "icon_star", UiStyle::Gold);
    star.raycastTarget = false;
    // The stars sit at x = -95, 0 and 95; the middle one is raised by 6 and drawn at 80 instead of
    // 66.
    UiBuilder::Place(star.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(-95.0f + 95.0f * i, i == 1 ? 6.0f : 0.0f),
                     Vec2(i == 1 ? 80.0f : 66.0f));
    popup.StarImages[i] = star.GetHandle<engine::ui::Image>();
  }
}
}  // namespace

void PopupParkingWin::ShowStars(int stars) {
  for (int i = 0; i < 3; ++i)
    if (engine::ui::Image* star = StarImages[i].Get()) star->color = i < stars ? UiStyle::Gold : UiStyle::StarOff;
}

int PopupParkingWin::WinGold(int level, int maxLevel) {
  // Level 5 with level 5 as the highest unlocked pays 5000; with level 8 unlocked it is a replay
  // and pays 5000 × 0.3 = 1500. Rounding keeps a product just under a whole number from losing one
  // gold to truncation.
  const int gold = level * GoldPerLevel;
  return level < maxLevel ? static_cast<int>(std::lround(gold * ReplayShare)) : gold;
}

void PopupParkingWin::LoadNextParking(int levelWon) {
  // Stored before any branch, so each scene loaded below starts from the new number. The bonus
  // test comes before the last-level test, so a due bonus level takes precedence over the return
  // to the menu.
  GameContext::SetCurrentParking(levelWon + 1);
  if (ParkingLevelType::Current() == CarEnum::GameType::Bonus) {
    GameContext::GameType = CarEnum::GameType::Bonus;
    LoadingManager::LoadGame();
  } else if (levelWon >= Constants::MaxParkingLevel) {
    GameContext::FullModeType = CarEnum::GameType::Parking;
    LoadingManager::LoadMenu();
  } else {
    LoadingManager::LoadGame();
  }
}

void PopupParkingWin::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::YouWin();
  SoundUtils::Audience();
  const int level = GameContext::GetCurrentParking();
  // Measured before this win passes the level: a replay is a level below the highest unlocked.
  _totalGold = WinGold(level, PlayerModels::GetPlayerData().ParkingMaxLevel);
  // Cleared on each opening, because the same popup object can serve several wins and each may
  // earn the bonus once.
  _x3Paid = false;
  PlayerModels::SetGold(_totalGold);
  SetText(TxtLevel, "PARKING LEVEL " + std::to_string(level));
  const GameRun* run = GameRun::Current();
  // Uses the stars of the current run when it has some, and otherwise falls back to the best
  // result for this level.
  ShowStars(run && run->Stars > 0 ? run->Stars : ParkingStars::Best(level));
  SetText(TxtGold, Toval::StringUtils::FormatCurrency(_totalGold));
  PlayerModels::PassParkingLevel(level);
  RankPush::Put();

  _maxTime = 3;
  SetText(TxtTime, std::to_string(_maxTime));
  // The previous countdown hid this text when it ended, so it has to be switched on again.
  if (auto* t = TxtTime.Get()) t->gameObject().SetActive(true);
  SetShown(ButtonX2, true);
  SetShown(ButtonNext, false);
  SetShown(ButtonPrev, false);
  SetShown(ButtonFavorite, false);
  SetShown(Coin, false);
  RestartCoroutine("CountDown", CountDown());
  PopupAds::RectangleOn();
  // The hook is optional and is tested before the call.
  if (ResultPopupHooks::Get().ShowFreeCar) ResultPopupHooks::Get().ShowFreeCar();
}

void PopupParkingWin::PlayCoin() { WinPopupParts::BurstCoins(Coin.Get()); }

engine::Routine PopupParkingWin::CountDown() {
  bool first = true;
  // Each pass waits first and then counts down, so the text reads 3, 2, 1, 0 over three seconds.
  // The coins burst with the change to 2, and the loop is left as soon as 0 has been written.
  while (_maxTime > 0) {
    co_await engine::WaitSeconds{1.0};
    --_maxTime;
    SetText(TxtTime, std::to_string(_maxTime));
    if (first) PlayCoin();
    first = false;
  }
  if (auto* t = TxtTime.Get()) t->gameObject().SetActive(false);
  SetShown(ButtonNext, true);
  SetShown(ButtonPrev, true);
  const int level = GameContext::GetCurrentParking();
  // A full list hides the favourite button. A level already in the list needs no branch, because
  // Show has hidden the button before the countdown began.
  if (FavoriteModels::IsEndFavorite())
    SetShown(ButtonFavorite, false);
  else if (!FavoriteModels::IsExist(level))
    SetShown(ButtonFavorite, true);
}

void PopupParkingWin::OnClickX3() {
  PopupAds::RewardVideo(ButtonCheckX2.Get(), AdsRewardID::X3WinGold, [h = GetHandle<PopupParkingWin>()] {
    PopupParkingWin* self = h.Get();
    // One reward per win, however often the video service reports it.
    if (!self || self->_x3Paid) return;
    self->_x3Paid = true;
    // One share was paid on opening, so two more make up the three shown: for 2000 gold, 4000 is
    // paid here and the label reads 6000. The label's value is widened to 64 bits before it is
    // multiplied.
    PlayerModels::SetGold(self->_totalGold * 2);
    SetText(self->TxtGold, Toval::StringUtils::FormatCurrency(static_cast<std::int64_t>(self->_totalGold) * 3));
    SetShown(self->ButtonX2, false);
    SoundUtils::GoldCollectX2();
    self->PlayCoin();
    KestAnalytic::X3GoldAds();
  });
}

void PopupParkingWin::OnClickNext() {
  PopupAds::RectangleOff();
  PopupAds::Inter();
  // The current number is still the level just won; LoadNextParking adds the one itself, so it
  // must not be advanced beforehand.
  LoadNextParking(GameContext::GetCurrentParking());
}

void PopupParkingWin::OnClickMenu() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  // The menu path does not use LoadNextParking, so it moves the player on by itself; without this
  // the won level would remain the current one.
  GameContext::SetCurrentParking(GameContext::GetCurrentParking() + 1);
  LoadingManager::LoadMenu();
}

void PopupParkingWin::OnClickReplay() {
  // The level number is left unchanged, so the same level loads again.
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadGame();
}

void PopupParkingWin::OnClickFavorite() {
  PopupAds::Inter();
  // Hidden before the level is added, so the button is gone whether or not the list takes the
  // entry.
  SetShown(ButtonFavorite, false);
  SoundUtils::Equip();
  const int level = GameContext::GetCurrentParking();
  // A second press, or a full list, must not add a duplicate or an eleventh entry.
  if (!FavoriteModels::IsExist(level) && !FavoriteModels::IsEndFavorite()) FavoriteModels::Add(level, "PARKING");
}

PopupParkingWin& PopupParkingWin::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupParkingWin", canvas, Vec2(1000, 760), "YOU WIN!", UiStyle::Green, false);
  auto* popup = p.Root->AddComponent<PopupParkingWin>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupParkingWin>();
  // Binds a member function to a handle, so that the callbacks passed to the shared parts do
  // nothing once the popup is gone.
  auto on = [h](void (PopupParkingWin::*fn)()) {
    return [h, fn] {
      if (PopupParkingWin* w = h.Get()) (w->*fn)();
    };
  };

  const WinPopupParts parts =
      WinPopupParts::Build(p, "PARKING LEVEL", on(&PopupParkingWin::OnClickX3), on(&PopupParkingWin::OnClickMenu),
                           on(&PopupParkingWin::OnClickReplay), on(&PopupParkingWin::OnClickNext));
  BuildStars(*popup, p.Body);
  engine::ui::Button& favorite = UiBuilder::RoundButton("ButtonFavorite", p.Buttons, "icon_star", UiStyle::Gold, 110);
  UiBuilder::OnClick(favorite, on(&PopupParkingWin::OnClickFavorite));
  WinPopupParts::Caption(favorite, "FAVORITE");

  parts.Wire(*popup);
  // This button is made here and not by the shared parts, so its handle is stored separately; Show
  // and the countdown need it to toggle the button.
  popup->ButtonFavorite = favorite.gameObject().GetHandle();
  return *popup;
}
