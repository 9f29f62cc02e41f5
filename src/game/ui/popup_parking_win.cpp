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
#include "game/vehicle/game_run.hpp"

using engine::Vec2;

namespace {
void SetShown(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (auto* o = h.Get()) o->SetActive(shown);
}
void SetText(const engine::Handle<engine::ui::Text>& h, const std::string& text) {
  if (auto* t = h.Get()) t->text = text;
}

// A round button's name under it (the icon alone does not say what it does).
void Caption(engine::ui::Button& button, const char* text) {
  engine::ui::Text& label = UiBuilder::Label("Caption", &button.gameObject(), text, 26, UiStyle::TextLight);
  label.raycastTarget = false;
  // A button drawn half a turn round (the replay arrow is the play icon turned) has its foot on
  // top: the caption goes there, turned upright again.
  const bool turned = std::fabs(engine::Wrap180(button.gameObject().transform().localEulerAngles().z)) > 90;
  if (turned) label.gameObject().transform().SetLocalEulerAngles({0, 0, 180});
  UiBuilder::Place(label.rectTransform(), Vec2(0.5f, turned ? 1.0f : 0.0f), Vec2(0.5f, 1),
                   Vec2(0, turned ? 8.0f : -8.0f), Vec2(200, 34));
}

// The three stars under the level's name, lit as many as the win earned.
void BuildStars(PopupParkingWin& popup, engine::GameObject* body) {
  engine::ui::RectTransform& row = UiBuilder::Node("Stars", body);
  UiBuilder::Place(row, Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -100), Vec2(300, 80));
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image& star = UiBuilder::Image("Star_" + std::to_string(i + 1), &row.gameObject(), "icon_star", UiStyle::Gold);
    star.raycastTarget = false;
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
  const int gold = level * GoldPerLevel;
  return level < maxLevel ? static_cast<int>(std::lround(gold * ReplayShare)) : gold;
}

void PopupParkingWin::LoadNextParking(int levelWon) {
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
  _x3Paid = false;
  PlayerModels::SetGold(_totalGold);
  SetText(TxtLevel, "PARKING LEVEL " + std::to_string(level));
  const GameRun* run = GameRun::Current();
  ShowStars(run && run->Stars > 0 ? run->Stars : ParkingStars::Best(level));
  SetText(TxtGold, Toval::StringUtils::FormatCurrency(_totalGold));
  PlayerModels::PassParkingLevel(level);
  RankPush::Put();

  _maxTime = 3;
  SetText(TxtTime, std::to_string(_maxTime));
  if (auto* t = TxtTime.Get()) t->gameObject().SetActive(true);
  SetShown(ButtonX2, true);
  SetShown(ButtonNext, false);
  SetShown(ButtonPrev, false);
  SetShown(ButtonFavorite, false);
  SetShown(Coin, false);
  RestartCoroutine("CountDown", CountDown());
  PopupAds::RectangleOn();
  if (ResultPopupHooks::Get().ShowFreeCar) ResultPopupHooks::Get().ShowFreeCar();
}

void PopupParkingWin::PlayCoin() {
  engine::GameObject* coin = Coin.Get();
  if (!coin) return;
  coin->SetActive(true);
  coin->transform().localScale = engine::Vec3(0.3f);
  engine::Tween::Scale(coin, 1.0f, 0.45f).SetEase(engine::Ease::OutBack).SetUnscaled().SetTarget(coin);
}

engine::Routine PopupParkingWin::CountDown() {
  bool first = true;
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
  LoadNextParking(GameContext::GetCurrentParking());
}

void PopupParkingWin::OnClickMenu() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  GameContext::SetCurrentParking(GameContext::GetCurrentParking() + 1);
  LoadingManager::LoadMenu();
}

void PopupParkingWin::OnClickReplay() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  LoadingManager::LoadGame();
}

void PopupParkingWin::OnClickFavorite() {
  PopupAds::Inter();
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
  auto on = [h](void (PopupParkingWin::*fn)()) {
    return [h, fn] {
      if (PopupParkingWin* w = h.Get()) (w->*fn)();
    };
  };

  engine::ui::Text& level = UiBuilder::Label("TxtLevel", p.Body, "PARKING LEVEL", UiStyle::Heading, UiStyle::TextMuted);
  UiBuilder::Place(level.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(900, 70));
  engine::ui::Image& goldIcon = UiBuilder::Image("IconGold", p.Body, "icon_gold", UiStyle::Gold);
  goldIcon.raycastTarget = false;
  UiBuilder::Place(goldIcon.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(-230, -190), Vec2(100));
  engine::ui::Text& gold = UiBuilder::Label("TxtGold", p.Body, "0", UiStyle::Display, UiStyle::Gold);
  gold.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(gold.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(60, -190), Vec2(520, 140));
  BuildStars(*popup, p.Body);

  // The coin burst stays beside the gold, clear of the title and the stars above it.
  engine::ui::RectTransform& coin = UiBuilder::Node("Coin", p.Body);
  UiBuilder::Place(coin, Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -190), Vec2(760, 160));
  const Vec2 spots[] = {{-350, 40}, {-320, -45}, {330, 45}, {350, -35}, {-420, -5}, {420, 0}};
  for (int i = 0; i < 6; ++i) {
    engine::ui::Image& c = UiBuilder::Image("Coin_" + std::to_string(i), &coin.gameObject(), "icon_gold", UiStyle::Gold);
    c.raycastTarget = false;
    UiBuilder::Place(c.rectTransform(), Vec2(0.5f), Vec2(0.5f), spots[i], Vec2(i % 2 ? 54 : 70));
  }

  AdsButtonCheck& check =
      PopupAds::CreateVideoButton("ButtonX2", p.Body, "x3 GOLD", UiStyle::Purple, 10, on(&PopupParkingWin::OnClickX3));

  engine::ui::Text& time = UiBuilder::Label("TxtTime", p.Buttons, "3", UiStyle::Heading, UiStyle::TextLight);
  time.rectTransform().sizeDelta = Vec2(120, 120);

  engine::ui::RectTransform& prev = UiBuilder::Node("ButtonPrev", p.Buttons);
  prev.sizeDelta = Vec2(260, UiStyle::ButtonHeight);
  engine::ui::Button& menu = UiBuilder::RoundButton("ButtonMenu", &prev.gameObject(), "icon_back", UiStyle::Blue, 110);
  Caption(menu, "MENU");
  UiBuilder::Place(engine::ui::RequireRect(menu.gameObject()), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0, 0), Vec2(110));
  UiBuilder::OnClick(menu, on(&PopupParkingWin::OnClickMenu));
  engine::ui::Button& replay = UiBuilder::RoundButton("ButtonReplay", &prev.gameObject(), "icon_play", UiStyle::Orange, 110);
  // Turned about its centre: turned about an edge it would land on the next button.
  UiBuilder::Place(engine::ui::RequireRect(replay.gameObject()), Vec2(1, 0.5f), Vec2(0.5f), Vec2(-55, 0), Vec2(110));
  replay.gameObject().transform().SetLocalEulerAngles({0, 0, 180});
  Caption(replay, "REPLAY");
  UiBuilder::OnClick(replay, on(&PopupParkingWin::OnClickReplay));

  engine::ui::Button& next = p.AddButton("ButtonNext", "NEXT", UiStyle::Green);
  UiBuilder::OnClick(next, on(&PopupParkingWin::OnClickNext));
  next.navigation.isDefault = true;
  engine::ui::Button& favorite = UiBuilder::RoundButton("ButtonFavorite", p.Buttons, "icon_star", UiStyle::Gold, 110);
  UiBuilder::OnClick(favorite, on(&PopupParkingWin::OnClickFavorite));
  Caption(favorite, "FAVORITE");

  popup->TxtGold = gold.GetHandle<engine::ui::Text>();
  popup->TxtTime = time.GetHandle<engine::ui::Text>();
  popup->TxtLevel = level.GetHandle<engine::ui::Text>();
  popup->ButtonX2 = check.gameObject().GetHandle();
  popup->ButtonNext = next.gameObject().GetHandle();
  popup->ButtonPrev = prev.gameObject().GetHandle();
  popup->ButtonFavorite = favorite.gameObject().GetHandle();
  popup->ButtonCheckX2 = check.GetHandle<AdsButtonCheck>();
  popup->Coin = coin.gameObject().GetHandle();
  coin.gameObject().SetActive(false);
  return *popup;
}
