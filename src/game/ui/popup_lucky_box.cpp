/*
 * Runs a pick-a-card reward popup. Opening it deals shuffled prizes onto the slots and grants one
 * pick; a tapped card spends a pick, turns, and pays through the reward popup once the turn is
 * over. The pick counter gates every tap, and dealing does not touch it, so the opening and the
 * video reward each set it beside their deal. Create comes first, because it fills the handles
 * through which the other methods reach buttons and slots.
 */
#include "game/ui/popup_lucky_box.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/game_context.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/lucky_box_slot.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/popup_reward.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using Analytic = KestAnalytic;

namespace {

// Orders the cards by freshly drawn random keys.
void Shuffle(std::vector<LuckyConfig>& cards) {
  // Each card gets its key before the sort starts, so the comparison sees fixed values; drawing
  // random numbers inside it would break the consistent ordering std::stable_sort requires. Cards
  // with equal keys keep their order.
  std::vector<std::pair<float, LuckyConfig>> keyed;
  for (const LuckyConfig& c : cards) keyed.emplace_back(engine::Engine::Get().random().Value(), c);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < cards.size(); ++i) cards[i] = keyed[i].second;
}
}  // namespace

std::vector<LuckyConfig> PopupLuckyBox::MakeCards() {
  std::vector<LuckyConfig> cards;
  for (int i = 0; i < 4; ++i) cards.push_back({CarEnum::ItemType::Gold, engine::Engine::Get().random().Range(300, 1200)});
  for (int i = 0; i < 4; ++i) cards.push_back({CarEnum::ItemType::Key, 1});
  for (int i = 0; i < 2; ++i) cards.push_back({CarEnum::ItemType::Shield, 1});
  return cards;
}

void PopupLuckyBox::Deal() {
  std::vector<LuckyConfig> cards = MakeCards();
  for (int i = 0; i < 3; ++i) Shuffle(cards);
  // Stops at the shorter of the two lists and skips a slot whose handle no longer resolves.
  for (std::size_t i = 0; i < Slots.size() && i < cards.size(); ++i)
    if (LuckyBoxSlot* s = Slots[i].Get()) s->Configure(cards[i]);
}

void PopupLuckyBox::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::Collect();
  _picks = 1;
  Deal();
  // The flag is not reset here, so the exit is withheld only until the first pick of this popup
  // object; a later opening leaves both buttons as they were.
  if (!_firstPickDone) {
    SetShown(ButtonExit, false);
    SetShown(ButtonFreeCard, false);
  }
}

void PopupLuckyBox::OnClickFlip(LuckyBoxSlot& slot) {
  if (_picks <= 0 || slot.IsTurned()) return;
  --_picks;
  if (!_firstPickDone) {
    _firstPickDone = true;
    SetShown(ButtonExit, true);
    const int level = GameContext::GetCurrentParking();
    SetShown(ButtonFreeCard, level > 1);
    if (level > 1) _offer.Open();
    LuckyBoxModels::Received(level);
  }
  slot.Flip();
  // Copied into the callback because a video reward can deal a new card onto this slot before the
  // delay ends; the payout must stay the card that was tapped.
  const LuckyConfig card = slot.Card();
  // The prize is paid as the card finishes turning.
  engine::Tween::DelayedCall(LuckyBoxSlot::FlipTime, [card] {
    PopupReward::Instance()->Show(RewardConfig{card.Type, card.Amount, 0}, false);
  }).SetTarget(&gameObject());
  if (card.Type == CarEnum::ItemType::Gold || card.Type == CarEnum::ItemType::Key)
    Analytic::GameCashFlow(card.Amount, Analytic::GamePurchaseSource::LuckyBox,
                           card.Type == CarEnum::ItemType::Gold ? Analytic::GamePurchaseCurrency::Gold
                                                                : Analytic::GamePurchaseCurrency::Key,
                           Analytic::GamePurchaseType::Earn);
}

void PopupLuckyBox::OnClickFree2Box() {
  if (ButtonCheck && ButtonCheck->IsDeActive()) return;
  _offer.Accept();
  PopupAds::RewardVideo(ButtonCheck.Get(), AdsRewardID::LuckyBox, [h = GetHandle<PopupLuckyBox>()] {
    PopupLuckyBox* self = h.Get();
    // The visible button doubles as a once-only guard: the first reward hides it, so a repeated
    // callback returns before dealing again.
    if (!self || !self->ButtonFreeCard.Get() || !self->ButtonFreeCard.Get()->activeSelf()) return;
    Analytic::VideoAds(Analytic::VideoAdsID::LuckyBox, Analytic::VideoAdsResult::Completed);
    SetShown(self->ButtonFreeCard, false);
    // Replaces the count instead of adding to it, so an unspent pick does not carry over to the
    // new deal.
    self->_picks = VideoPicks;
    SoundUtils::Collect();
    self->Deal();
  });
}

void PopupLuckyBox::Hide() {
  _offer.Close();
  if (auto* base = PopupBase.Get()) base->Exit();
  if (GameContext::IsGameScene()) PopupParkingWin::Instance()->Show();
}

PopupLuckyBox& PopupLuckyBox::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupLuckyBox", canvas, Vec2(1400, 860), "LUCKY BOX", UiStyle::Purple, false);
  auto* popup = p.Root->AddComponent<PopupLuckyBox>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupLuckyBox>();
  const Vec2 card(200, 250);
  for (int i = 0; i < 10; ++i) {
    LuckyBoxSlot& slot = LuckyBoxSlot::Create(p.Body, i + 1, card);
    const int col = i % 5, row = i / 5;
    // Columns step by 200 + 36 around the third card, so x runs from -472 to 472. Rows sit at y =
    // 139 and -139, leaving a gap of 28. For i = 7 that is column 2, row 1, at (0, -139).
    engine::ui::RequireRect(slot.gameObject()).anchoredPosition =
        Vec2((static_cast<float>(col) - 2) * (card.x + 36), row == 0 ? card.y / 2 + 14 : -card.y / 2 - 14);
    popup->Slots.push_back(slot.GetHandle<LuckyBoxSlot>());
  }
  engine::ui::Button& exit = p.AddButton("ButtonExit", "DONE", UiStyle::Green);
  exit.navigation.isCancel = true;
  UiBuilder::OnClick(exit, [h] {
    if (PopupLuckyBox* b = h.Get()) b->Hide();
  });
  popup->ButtonExit = exit.gameObject().GetHandle();
  AdsButtonCheck& more = PopupAds::CreateVideoButton("ButtonFreeCard", p.Buttons, "3 MORE PICKS", UiStyle::Orange, 0, [h] {
    if (PopupLuckyBox* b = h.Get()) b->OnClickFree2Box();
  });
  popup->ButtonFreeCard = more.gameObject().GetHandle();
  popup->ButtonCheck = more.GetHandle<AdsButtonCheck>();
  exit.gameObject().SetActive(false);
  more.gameObject().SetActive(false);
  return *popup;
}
