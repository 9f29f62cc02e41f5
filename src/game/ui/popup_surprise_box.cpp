/*
 * Offers a box for a rewarded video, draws its content, pays it and moves on to the win popup.
 * Show resets the nodes to the closed box, OnClickCollect runs the video, and its reward callback
 * passes a random draw to OpenWith. OpenWith pays and starts a timer that ends in Hide, which the
 * close button also calls. The _opened flag links these steps: Show clears it, OpenWith sets it,
 * and the reward callback refuses to run while it is set.
 */
#include "game/ui/popup_surprise_box.hpp"

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/game_context.hpp"
#include "game/data/video_reward_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/result_popups.hpp"
#include "game/ui/reward_burst.hpp"
#include "game/ui/reward_pay.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/video_offer_button.hpp"

using engine::Vec2;
using engine::Vec4;
using Analytic = KestAnalytic;
using GameType = CarEnum::GameType;

void PopupSurpriseBox::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  // The popup is reused, so each node changed by an earlier opening is put back here. A node that
  // OpenWith starts to show or hide needs a matching line in this block.
  SetShown(ButtonClose, false);
  SetShown(ButtonCollect, true);
  SetShown(GiftBox, true);
  SetShown(TxtUpTo, true);
  SetShown(KeyReward, false);
  SetShown(GoldReward, false);
  if (auto* t = TxtReward.Get()) t->gameObject().SetActive(false);
  _offer.Open();
  _opened = false;
  // The call captures the button's handle rather than the popup, as the button is all it touches.
  engine::Tween::DelayedCall(1.0f, [h = ButtonClose] { SetShown(h, true); }).SetTarget(&gameObject());
  SoundUtils::Collect();
}

void PopupSurpriseBox::OnClickCollect() {
  // A button that is currently deactivated must neither count as an accepted offer nor start a
  // video.
  if (ButtonCheck && ButtonCheck->IsDeActive()) return;
  _offer.Accept();
  PopupAds::RewardVideo(ButtonCheck.Get(), AdsRewardID::SurpriseBox, [h = GetHandle<PopupSurpriseBox>()] {
    PopupSurpriseBox* self = h.Get();
    // Guards against a second reward for the same box: once _opened is set, a repeated callback
    // leaves before anything is recorded or paid.
    if (!self || self->_opened) return;
    Analytic::VideoAds(Analytic::VideoAdsID::SurpriseBox, Analytic::VideoAdsResult::Completed);
    SetShown(self->ButtonCollect, false);
    // License levels keep their own record of opened boxes, separate from that of the other game
    // types.
    if (GameContext::GameType == GameType::License)
      VideoRewardModels::SaveSurpriseBoxLicense();
    else
      VideoRewardModels::SaveSurpriseBox();
    SetShown(self->ButtonClose, false);
    // Range leaves out its upper bound, so the draw is 0 to 99.
    self->OpenWith(engine::Engine::Get().random().Range(0, 100));
  });
}

void PopupSurpriseBox::OpenWith(int r) {
  // Set before anything is paid. OpenWith does not test the flag itself, so a caller has to make
  // sure that the box is still closed.
  _opened = true;
  SetShown(GiftBox, false);
  SetShown(TxtUpTo, false);
  SoundUtils::LicenseRankUp();
  CarEnum::ItemType type = CarEnum::ItemType::Gold;
  int amount = 0;
  // Any stored value but 1 counts as "never opened", and the draw is then ignored: even r = 10,
  // otherwise gold, gives the 5 keys. The mark is written at once, so the next box follows the
  // draw.
  if (engine::PlayerPrefs::GetInt(FirstBoxKey) != 1) {
    type = CarEnum::ItemType::Key;
    amount = FirstBoxKeys;
    engine::PlayerPrefs::SetInt(FirstBoxKey, 1);
  } else if (r >= 86) {
    // Draws 86 to 99 land here, 14 of the 100 possible values, and give 3 to 9 keys. A draw of 85
    // goes on to the gold branch.
    type = CarEnum::ItemType::Key;
    amount = engine::Engine::Get().random().Range(3, 10);
  } else {
    // Gold is rolled for Parking and License levels only, from 5000 to 9999, which is the limit
    // the TxtUpTo label promises.
    const bool levelType = GameContext::GameType == GameType::Parking || GameContext::GameType == GameType::License;
    amount = levelType ? engine::Engine::Get().random().Range(5000, 10000) : 0;
  }
  SetShown(type == CarEnum::ItemType::Key ? KeyReward : GoldReward, true);
  if (auto* t = TxtReward.Get()) {
    t->gameObject().SetActive(true);
    t->text = RewardPay::Plus(amount);
  }
  // The payment uses the same type and amount as the label above and the analytics call below, so
  // the three have to stay in step.
  RewardPay::Pay(type, amount);
  Analytic::GameCashFlow(amount, Analytic::GamePurchaseSource::SurpriseBox,
                         type == CarEnum::ItemType::Key ? Analytic::GamePurchaseCurrency::Key
                                                        : Analytic::GamePurchaseCurrency::Gold,
                         Analytic::GamePurchaseType::Earn);
  if (auto* fx = gameObject().GetComponentInChildren<RewardBurst>(true)) fx->Play(type == CarEnum::ItemType::Gold);
  // Leaves the reward on screen for 2 seconds. The handle covers a popup destroyed in the
  // meantime.
  engine::Tween::DelayedCall(2.0f, [h = GetHandle<PopupSurpriseBox>()] {
    if (PopupSurpriseBox* s = h.Get()) s->Hide();
  }).SetTarget(&gameObject());
}

void PopupSurpriseBox::Hide() {
  _offer.Close();
  if (auto* base = PopupBase.Get()) base->Exit();
  // For game types other than these two the popup just closes, with no win popup after it.
  if (GameContext::GameType == GameType::Parking)
    PopupParkingWin::Instance()->Show();
  else if (GameContext::GameType == GameType::License)
    ResultPopups::ShowWin(GameType::License);
}

PopupSurpriseBox& PopupSurpriseBox::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupSurpriseBox", canvas, Vec2(1000, 760), "SURPRISE BOX", UiStyle::Red);
  auto* popup = p.Root->AddComponent<PopupSurpriseBox>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupSurpriseBox>();
  engine::ui::Image& box = UiBuilder::Image("GiftBox", p.Body, "icon_gift", Vec4(1));
  box.raycastTarget = false;
  box.preserveAspect = true;
  UiBuilder::Place(box.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, 40), Vec2(260));
  popup->GiftBox = box.gameObject().GetHandle();
  engine::ui::Text& upTo = UiBuilder::Label("TxtUpTo", p.Body, "UP TO 9,999 GOLD!", UiStyle::Body, UiStyle::Gold);
  upTo.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(upTo.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 0), Vec2(800, 60));
  popup->TxtUpTo = upTo.gameObject().GetHandle();
  engine::GameObject* fx = UiBuilder::Of(
      UiBuilder::Place(UiBuilder::Node("Effect", p.Body), Vec2(0.5f), Vec2(0.5f), Vec2(0, 40), Vec2(10)));
  fx->AddComponent<RewardBurst>();
  for (const char* name : {"KeyReward", "GoldReward"}) {
    // Converted to std::string because comparing two const char* would compare addresses, not
    // text.
    const bool key = std::string(name) == "KeyReward";
    engine::ui::Image& icon = UiBuilder::Image(name, p.Body, key ? "icon_key" : "icon_gold", Vec4(1));
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    UiBuilder::Place(icon.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(-150, 40), Vec2(200));
    (key ? popup->KeyReward : popup->GoldReward) = icon.gameObject().GetHandle();
    // Both icons share one place left of the amount and start hidden; OpenWith shows the one that
    // matches the reward.
    icon.gameObject().SetActive(false);
  }
  engine::ui::Text& reward = UiBuilder::Label("TxtReward", p.Body, "+0", 100, UiStyle::Gold);
  reward.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(reward.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(140, 40), Vec2(420, 150));
  popup->TxtReward = reward.GetHandle<engine::ui::Text>();
  reward.gameObject().SetActive(false);
  // The effect node was made before the icons and the amount, so it is moved to the last place to
  // be drawn over them. With six children its index becomes 5. Nodes added to the body later on
  // should be created above this line.
  fx->SetSiblingIndex(static_cast<int>(p.Body->ChildCount()) - 1);
  AdsButtonCheck& collect = CreateOfferVideoButton("ButtonCollect", p.Buttons, "OPEN IT", UiStyle::Orange, [h] {
    if (PopupSurpriseBox* s = h.Get()) s->OnClickCollect();
  });
  popup->ButtonCollect = collect.gameObject().GetHandle();
  popup->ButtonCheck = collect.GetHandle<AdsButtonCheck>();
  // The layout may come without a close button; ButtonClose then stays empty and the popup closes
  // through the timer in OpenWith.
  if (p.Close) {
    popup->ButtonClose = p.Close->gameObject().GetHandle();
    UiBuilder::OnClick(*p.Close, [h] {
      if (PopupSurpriseBox* s = h.Get()) s->Hide();
    });
  }
  return *popup;
}
