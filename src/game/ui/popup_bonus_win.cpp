/*
 * Ends a won Bonus course: it pays what the run collected, offers two rewarded videos and leads on
 * to the next load. The totals come from a hook, and opening pays them under a flag that also
 * guards the labels and buttons. The gold paid is kept so that one video can pay it again. Both
 * videos answer through a handle, and either way out takes the ad rectangle down before loading.
 */
#include "game/ui/popup_bonus_win.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/game_context.hpp"
#include "game/data/item_models.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/string_utils.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

namespace {
std::string Plus(std::int64_t amount) { return "+" + Toval::StringUtils::FormatCurrency(amount); }

void SetShownCheck(const engine::Handle<AdsButtonCheck>& h, bool shown) {
  if (AdsButtonCheck* b = h.Get()) b->gameObject().SetActive(shown);
}

// One line of the popup: an icon and its amount.
engine::ui::Text& Row(engine::GameObject* body, const char* name, const char* icon, const engine::Vec4& color, float y) {
  // The icon is 96 wide and centred at -170, so it ends at -122; the text starts at -100, a gap of
  // 22.
  engine::ui::Image& i = UiBuilder::Image(std::string("Icon") + name, body, icon, color);
  i.raycastTarget = false;
  UiBuilder::Place(i.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(-170, y), Vec2(96));
  engine::ui::Text& t = UiBuilder::Label(std::string("Txt") + name, body, "+0", UiStyle::Display, color);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  t.alignment = engine::ui::TextAnchor::MiddleLeft;
  UiBuilder::Place(t.rectTransform(), Vec2(0.5f, 1), Vec2(0, 0.5f), Vec2(-100, y), Vec2(420, 120));
  return t;
}
}  // namespace

void PopupBonusWin::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::Audience();
  SoundUtils::YouWin();
  // A repeated call still opens the popup and plays the sounds but stops here, so nothing is paid,
  // recorded or relabelled twice.
  if (_paid) return;
  _paid = true;
  const auto& collected = ResultPopupHooks::Get().BonusCollected;
  const ResultPopupHooks::BonusTotals totals = collected ? collected() : ResultPopupHooks::BonusTotals{};
  _totalGold = totals.Gold;
  if (totals.Gold > 0) PlayerModels::SetGold(totals.Gold);
  if (totals.Key > 0) PlayerModels::SetKey(totals.Key);
  if (totals.Shield > 0) ItemModels::UpdateShield(totals.Shield);
  SetText(TxtTotalGold, Plus(totals.Gold));
  // Keys are paid above but have no line of their own in the popup.
  SetText(TxtTotalShield, Plus(totals.Shield));
  SetShownCheck(ButtonX2Gold, totals.Gold > 0);
  // A course is offered again by video only until its bonus was first taken.
  if (BonusModels::IsPassBonus())
    SetShownCheck(ButtonReplay, false);
  else
    BonusModels::SaveBonus();
  PopupAds::RectangleOn();
}

void PopupBonusWin::OnClickX2Gold() {
  // The video can end after the popup is gone, so the reward looks it up through a handle. The
  // flag is tested on payment, not on the press, so two videos under way still double the gold
  // once.
  PopupAds::RewardVideo(ButtonX2Gold.Get(), AdsRewardID::BonusX2Gold, [h = GetHandle<PopupBonusWin>()] {
    PopupBonusWin* self = h.Get();
    if (!self || self->_x2Paid) return;
    self->_x2Paid = true;
    PlayerModels::SetGold(self->_totalGold);
    // Opening paid the first half and this pays the second: 600 collected gives 600 more and the
    // label +1,200. The cast comes before the doubling, which could pass the range of int.
    SetText(self->TxtTotalGold, Plus(static_cast<std::int64_t>(self->_totalGold) * 2));
    SetShownCheck(self->ButtonX2Gold, false);
    SoundUtils::GoldCollectX2();
  });
}

void PopupBonusWin::OnClickNext() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  // Type and level must be in GameContext before the load, which takes no arguments.
  GameContext::GameType = CarEnum::GameType::Parking;
  GameContext::SetCurrentParking(PlayerModels::GetPlayerData().ParkingMaxLevel);
  LoadingManager::LoadGame();
}

void PopupBonusWin::OnClickReplay() {
  // The game context stays as it is, so the load runs the same mode again; without the reward the
  // popup stays open.
  PopupAds::RewardVideo(ButtonReplay.Get(), AdsRewardID::BonusReplay, [h = GetHandle<PopupBonusWin>()] {
    PopupBonusWin* self = h.Get();
    if (!self) return;
    SetShownCheck(self->ButtonReplay, false);
    PopupAds::RectangleOff();
    LoadingManager::LoadGame();
  });
}

PopupBonusWin& PopupBonusWin::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupBonusWin", canvas, Vec2(1000, 760), "BONUS COMPLETE!", UiStyle::Orange, false);
  auto* popup = p.Root->AddComponent<PopupBonusWin>();
  // Inside the class the field PopupBase hides the type of that name, hence the leading ::.
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupBonusWin>();
  auto on = [h](void (PopupBonusWin::*fn)()) {
    return [h, fn] {
      if (PopupBonusWin* w = h.Get()) (w->*fn)();
    };
  };
  engine::ui::Text& line = UiBuilder::Label("TxtCollected", p.Body, "GIFT BOXES COLLECTED", UiStyle::Heading, UiStyle::TextMuted);
  UiBuilder::Place(line.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(900, 70));
  popup->TxtTotalGold = Row(p.Body, "TotalGold", "icon_gold", UiStyle::Gold, -150).GetHandle<engine::ui::Text>();
  popup->TxtTotalShield = Row(p.Body, "TotalShield", "icon_shield", UiStyle::Blue, -280).GetHandle<engine::ui::Text>();
  // The two videos side by side under the amounts.
  AdsButtonCheck& x2 = PopupAds::CreateVideoButton("ButtonX2Gold", p.Body, "x2 GOLD", UiStyle::Purple, 10, on(&PopupBonusWin::OnClickX2Gold));
  // Built centred, the 460 wide buttons move 235 to either side, which leaves 10 between them.
  engine::ui::RequireRect(x2.gameObject()).anchoredPosition = Vec2(-235, 10);
  popup->ButtonX2Gold = x2.GetHandle<AdsButtonCheck>();
  AdsButtonCheck& replay = PopupAds::CreateVideoButton("ButtonReplay", p.Body, "REPLAY", UiStyle::Orange, 10, on(&PopupBonusWin::OnClickReplay));
  engine::ui::RequireRect(replay.gameObject()).anchoredPosition = Vec2(235, 10);
  popup->ButtonReplay = replay.GetHandle<AdsButtonCheck>();
  engine::ui::Button& next = p.AddButton("ButtonNext", "NEXT", UiStyle::Green);
  UiBuilder::OnClick(next, on(&PopupBonusWin::OnClickNext));
  next.navigation.isDefault = true;
  return *popup;
}
