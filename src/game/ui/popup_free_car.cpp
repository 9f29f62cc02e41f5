/*
 * Offers the current Parking level's free car in return for a rewarded video. Show looks the offer
 * up and keeps a copy, which the picture and the unlock then use. The unlock finishes in a
 * callback: it checks ownership, gives the car, opens the claim popup for that car and closes this
 * one. Nothing is given at the click itself.
 */
#include "game/ui/popup_free_car.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/car_models.hpp"
#include "game/data/game_context.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/car_picture.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_free_car_claim.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/video_offer_button.hpp"

using engine::Vec2;
using engine::Vec4;

void PopupFreeCar::Show() {
  const FreeCarConfig* offer = FreeCarModels::GetCar(GameContext::GetCurrentParking());
  // Without an offer nothing opens, and the previous offer stays in place, so callers needn't
  // check beforehand.
  if (!offer) return;
  _offer = *offer;
  if (auto* base = PopupBase.Get()) base->Show();
  ShowCarPicture(CarIcon.Get(), _offer.CarId);
  SoundUtils::Door();
  PopupAds::RectangleOn();
}

void PopupFreeCar::OnClickUnlockNow() {
  // Taken at the click, so the reward goes to the car that was on screen even if the offer changes
  // while the video runs.
  const int carId = _offer.CarId;
  PopupAds::RewardVideo(nullptr, AdsRewardID::UnlockNow, [h = GetHandle<PopupFreeCar>(), carId] {
    // The car once, however often the video service reports it.
    if (!h.Get() || CarModels::IsBuy(carId)) return;
    // Must follow the ownership test above: once the car is owned, a repeated report stops there
    // and gives no second purchase, analytics event or claim popup.
    CarModels::Buy(carId);
    KestAnalytic::UnlockCarAds();
    SoundUtils::Audience();
    // The claim popup is optional: without an instance the car is still given and this popup still
    // closes.
    if (PopupFreeCar_Claim* claim = PopupFreeCar_Claim::Instance()) claim->Show(carId);
    if (auto* base = h.Get()->PopupBase.Get()) base->Exit();
  });
}

void PopupFreeCar::Hide() {
  if (auto* base = PopupBase.Get()) base->Exit();
}

PopupFreeCar& PopupFreeCar::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupFreeCar", canvas, Vec2(1000, 760), "FREE CAR", UiStyle::Green);
  auto* popup = p.Root->AddComponent<PopupFreeCar>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupFreeCar>();
  engine::ui::Text& message =
      UiBuilder::Label("TxtMessage", p.Body, "Watch a video and this car is yours!", UiStyle::Body, UiStyle::TextLight);
  UiBuilder::Place(message.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(880, 60));
  // A lit stand, so dark body colours read against the card.
  engine::ui::Image& stand = UiBuilder::Image("Stand", p.Body, "pill", Vec4(0.5f, 0.6f, 0.78f, 0.55f));
  stand.raycastTarget = false;
  // Shares the car's centre and is larger, 640 by 300 against 560 by 280, so it shows 40 units at
  // each side and 10 above and below.
  UiBuilder::Place(stand.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -10), Vec2(640, 300));
  // Built without a picture, since the car isn't known until Show picks an offer.
  engine::ui::Image& car = UiBuilder::Image("CarIcon", p.Body, "", Vec4(1));
  car.raycastTarget = false;
  UiBuilder::Place(car.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -10), Vec2(560, 280));
  popup->CarIcon = car.GetHandle<engine::ui::Image>();
  CreateOfferVideoButton("ButtonUnlock", p.Buttons, "UNLOCK NOW", UiStyle::Orange, [h] {
    if (PopupFreeCar* f = h.Get()) f->OnClickUnlockNow();
  });
  if (p.Close)
    UiBuilder::OnClick(*p.Close, [h] {
      if (PopupFreeCar* f = h.Get()) f->Hide();
    });
  return *popup;
}
