/*
 * Offers a fixed number of keys for a rewarded video, then hands the player on to the win popup.
 * Show opens the offer and clears _paid, and OnClickCollect starts the video, whose callback pays
 * once and schedules Hide. The close button and the paid path both end in Hide, so the win popup
 * follows whether or not the video was watched.
 */
#include "game/ui/popup_free_key.hpp"

#include "engine/tween/tween.hpp"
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
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/reward_pay.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/video_offer_button.hpp"

using engine::Vec2;
using engine::Vec4;
using Analytic = KestAnalytic;

void PopupFreeKey::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SetShown(ButtonClose, false);
  SetShown(ButtonCollect, true);
  _offer.Open();
  // Cleared for each showing, since the flag of an earlier payment would make the video callback
  // return without paying.
  _paid = false;
  engine::Tween::DelayedCall(1.0f, [h = ButtonClose] { SetShown(h, true); }).SetTarget(&gameObject());
  SoundUtils::Collect();
}

void PopupFreeKey::OnClickCollect() {
  // Only a check that exists and reports itself inactive blocks the click; with no check the video
  // is still requested.
  if (ButtonCheck && ButtonCheck->IsDeActive()) return;
  _offer.Accept();
  PopupAds::RewardVideo(ButtonCheck.Get(), AdsRewardID::FreeKey, [h = GetHandle<PopupFreeKey>()] {
    PopupFreeKey* self = h.Get();
    // The popup can be gone when the video ends, so the handle is resolved again here. The flag
    // turns down a repeated report of the same video.
    if (!self || self->_paid) return;
    self->_paid = true;
    Analytic::VideoAds(Analytic::VideoAdsID::Free2Key, Analytic::VideoAdsResult::Completed);
    // Both buttons go for the 1 s until Hide runs, because a click on close in that time would run
    // Hide a second time.
    SetShown(self->ButtonCollect, false);
    SetShown(self->ButtonClose, false);
    SoundUtils::Collect();
    RewardPay::Pay(CarEnum::ItemType::Key, Keys);
    Analytic::GameCashFlow(Keys, Analytic::GamePurchaseSource::Free2Key, Analytic::GamePurchaseCurrency::Key,
                           Analytic::GamePurchaseType::Earn);
    engine::Tween::DelayedCall(1.0f, [h] {
      if (PopupFreeKey* s = h.Get()) s->Hide();
    }).SetTarget(&self->gameObject());
  });
}

// Needs a live PopupParkingWin, since its instance is used directly.
void PopupFreeKey::Hide() {
  _offer.Close();
  if (auto* base = PopupBase.Get()) base->Exit();
  PopupParkingWin::Instance()->Show();
}

PopupFreeKey& PopupFreeKey::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupFreeKey", canvas, Vec2(1000, 700), "FREE KEYS", UiStyle::Gold);
  auto* popup = p.Root->AddComponent<PopupFreeKey>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupFreeKey>();
  engine::ui::Image& key = UiBuilder::Image("Key", p.Body, "icon_key", Vec4(1));
  key.raycastTarget = false;
  key.preserveAspect = true;
  UiBuilder::Place(key.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(-120, 20), Vec2(220));
  engine::ui::Text& amount = UiBuilder::Label("TxtAmount", p.Body, RewardPay::Plus(Keys), 110, UiStyle::Gold);
  amount.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(amount.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(150, 20), Vec2(260, 160));
  // The click handler holds a handle, not a pointer, so a click does nothing once the popup is
  // gone.
  AdsButtonCheck& collect = CreateOfferVideoButton("ButtonCollect", p.Buttons, "COLLECT", UiStyle::Orange, [h] {
    if (PopupFreeKey* k = h.Get()) k->OnClickCollect();
  });
  popup->ButtonCollect = collect.gameObject().GetHandle();
  popup->ButtonCheck = collect.GetHandle<AdsButtonCheck>();
  if (p.Close) {
    popup->ButtonClose = p.Close->gameObject().GetHandle();
    UiBuilder::OnClick(*p.Close, [h] {
      if (PopupFreeKey* k = h.Get()) k->Hide();
    });
  }
  return *popup;
}
