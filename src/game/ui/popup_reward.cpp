/*
 * Pays a reward, shows its amount counting up and can double it for a rewarded video. Show pays at
 * once and keeps the reward in _config, with the matching ad id in _doublingId, for the doubling
 * that may follow. OnClickX2 starts the video, and its callback pays the same amount a second
 * time. The claim button merely leads to Hide, since the payment is done by then. One popup serves
 * many rewards, so Show has to reset what the last one left behind.
 */
#include "game/ui/popup_reward.hpp"

#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/reward_burst.hpp"
#include "game/ui/reward_pay.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;
using Item = CarEnum::ItemType;

namespace {
// Reports gold and keys and skips the other types. The choice of currency below relies on that
// check: past it, whatever is not gold is a key.
void ReportEarned(int amount, Item type) {
  if (type != Item::Gold && type != Item::Key) return;
  KestAnalytic::GameCashFlow(amount, KestAnalytic::GamePurchaseSource::X2Reward,
                             type == Item::Gold ? KestAnalytic::GamePurchaseCurrency::Gold
                                                : KestAnalytic::GamePurchaseCurrency::Key,
                             KestAnalytic::GamePurchaseType::Earn);
}
}  // namespace

// Picks the label by the type in _config, so _config has to be set before CountUp is called. A car
// has no label and gives null.
engine::ui::Text* PopupReward::AmountText() const {
  switch (_config.Type) {
    case Item::Gold: return TxtGoldAmount.Get();
    case Item::Key: return TxtKeyAmount.Get();
    case Item::Shield: return TxtCarProtectedAmount.Get();
    case Item::Car: break;
  }
  return nullptr;
}

void PopupReward::CountUp(int from, int to) {
  // Stops the running count first, so that two tweens never write to the labels at once. It stands
  // before the null check so that an old count also ends when the new reward has no label.
  _countUp.Kill();
  engine::ui::Text* text = AmountText();
  if (!text) return;
  text->text = RewardPay::Plus(from);
  auto h = text->GetHandle<engine::ui::Text>();
  // The tween runs in floats and each step is rounded to the nearest whole number: 49.6 shows as
  // 50, where a plain cast would give 49.
  _countUp = engine::Tween::Virtual(static_cast<float>(from), static_cast<float>(to), CountUpTime, [h](float v) {
               if (auto* t = h.Get()) t->text = RewardPay::Plus(static_cast<int>(std::lround(v)));
             })
                 .SetEase(engine::Ease::OutCubic)
                 .SetTarget(&text->gameObject());
}

void PopupReward::Show(const RewardConfig& c, bool x2) {
  SoundUtils::Collect();
  // All three panels go dark first because the one of the previous reward may still be on; the
  // switch below then lights a single one.
  SetShown(PanelGold, false);
  SetShown(PanelCarProtected, false);
  SetShown(PanelKey, false);
  if (auto* base = PopupBase.Get()) base->Show();
  _config = c;
  switch (c.Type) {
    case Item::Key:
      SetShown(PanelKey, true);
      _doublingId = AdsRewardID::X2Key;
      break;
    case Item::Shield:
      SetShown(PanelCarProtected, true);
      _doublingId = AdsRewardID::X2Shield;
      break;
    case Item::Gold:
    case Item::Car:
      SetShown(PanelGold, true);
      _doublingId = AdsRewardID::X2Gold;
      break;
  }
  // Paid on showing and not on the claim click, so the reward does not depend on how the popup is
  // left.
  RewardPay::Pay(c.Type, c.Amount);
  CountUp(0, c.Amount);
  if (RewardBurst* fx = Effect.Get()) fx->Play(c.Type == Item::Gold);
  SetShown(ButtonX2, x2);
  // Opened just for rewards that can be doubled, whereas Hide closes the offer every time. Close
  // therefore has to cope with an offer that was not opened.
  if (x2) _offer.Open();
  // Without this reset a reward doubled earlier would block the doubling of the next one.
  _doubled = false;
}

void PopupReward::OnClickX2() {
  // A missing ButtonCheck does not block the click; a check that reports itself inactive does.
  if (ButtonCheck && ButtonCheck->IsDeActive()) return;
  // Runs on the click, whether or not a reward follows. The completed video is reported
  // separately, inside the callback.
  _offer.Accept();
  PopupAds::RewardVideo(ButtonCheck.Get(), _doublingId, [h = GetHandle<PopupReward>()] {
    PopupReward* self = h.Get();
    // One doubling per reward, however often the video service reports it.
    if (!self || self->_doubled) return;
    self->_doubled = true;
    SoundUtils::Collect();
    SetShown(self->ButtonX2, false);
    // Pays the single amount again, not twice the amount. For a reward of 50, Show has paid 50 and
    // this adds 50, so the label counts from 50 to 100. The report below likewise covers the added
    // 50 alone.
    RewardPay::Pay(self->_config.Type, self->_config.Amount);
    self->CountUp(self->_config.Amount, self->_config.Amount * 2);
    if (RewardBurst* fx = self->Effect.Get()) fx->Play(self->_config.Type == Item::Gold);
    KestAnalytic::VideoAds(KestAnalytic::VideoAdsID::X2Reward, KestAnalytic::VideoAdsResult::Completed);
    ReportEarned(self->_config.Amount, self->_config.Type);
  });
}

// Pays nothing, as Show has done that; it ends the offer and the count before the popup leaves.
void PopupReward::Hide() {
  _offer.Close();
  _countUp.Kill(true);
  if (auto* base = PopupBase.Get()) base->Exit();
}

namespace {
/// One item row: its picture and the amount beside it.
engine::ui::Text& ItemPanel(engine::GameObject* body, const std::string& name, const std::string& icon,
                            engine::Handle<engine::GameObject>& panelOut) {
  // Returns the amount label and hands out the panel through `panelOut`, as Show needs the panel
  // to switch it and CountUp needs the label to write to it.
  engine::GameObject* panel = UiBuilder::Of(UiBuilder::Place(UiBuilder::Node(name, body), Vec2(0.5f, 0.5f), Vec2(0.5f),
                                                             Vec2(0, 40), Vec2(640, 220)));
  engine::ui::Image& ic = UiBuilder::Image("Icon", panel, icon, Vec4(1));
  ic.raycastTarget = false;
  ic.preserveAspect = true;
  UiBuilder::Place(ic.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(40, 0), Vec2(200));
  engine::ui::Text& amount = UiBuilder::Label("TxtAmount", panel, "+0", 110, UiStyle::Gold,
                                              engine::ui::TextAnchor::MiddleLeft);
  amount.fontStyle = engine::ui::Text::FontStyle::Bold;
  // The left inset clears the icon, which starts at 40 and is 200 wide: it ends at 240, and 40
  // more give 280.
  UiBuilder::Fill(amount.rectTransform(), 280, 0, 0, 0);
  panelOut = panel->GetHandle();
  // Starts hidden because the three panels share one place in the body; two active ones would
  // overlap.
  panel->SetActive(false);
  return amount;
}
}  // namespace

PopupReward& PopupReward::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupReward", canvas, Vec2(1000, 720), "YOU GOT", UiStyle::Gold, false);
  auto* popup = p.Root->AddComponent<PopupReward>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupReward>();
  engine::GameObject* fx = UiBuilder::Of(UiBuilder::Place(UiBuilder::Node("Effect", p.Body), Vec2(0.5f), Vec2(0.5f),
                                                          Vec2(0, 40), Vec2(10)));
  popup->Effect = fx->AddComponent<RewardBurst>()->GetHandle<RewardBurst>();
  popup->TxtGoldAmount = ItemPanel(p.Body, "PanelGold", "icon_gold", popup->PanelGold).GetHandle<engine::ui::Text>();
  popup->TxtCarProtectedAmount =
      ItemPanel(p.Body, "PanelCarProtected", "icon_shield", popup->PanelCarProtected).GetHandle<engine::ui::Text>();
  popup->TxtKeyAmount = ItemPanel(p.Body, "PanelKey", "icon_key", popup->PanelKey).GetHandle<engine::ui::Text>();
  // The burst flies over the amounts.
  fx->SetSiblingIndex(static_cast<int>(p.Body->ChildCount()) - 1);

  engine::ui::Button& claim = p.AddButton("ButtonClaim", "CLAIM", UiStyle::Green);
  claim.navigation.isDefault = true;
  // Cancel claims as well, so backing out takes the same path through Hide as a click on the
  // button.
  claim.navigation.isCancel = true;
  UiBuilder::OnClick(claim, [h] {
    if (PopupReward* r = h.Get()) r->Hide();
  });
  AdsButtonCheck& x2 = PopupAds::CreateVideoButton("ButtonX2", p.Buttons, "x2", UiStyle::Orange, 0, [h] {
    if (PopupReward* r = h.Get()) r->OnClickX2();
  });
  // Two handles to one button: Show and the reward callback switch the object through ButtonX2,
  // and OnClickX2 asks ButtonCheck for its state and passes it to RewardVideo.
  popup->ButtonX2 = x2.gameObject().GetHandle();
  popup->ButtonCheck = x2.GetHandle<AdsButtonCheck>();
  return *popup;
}
