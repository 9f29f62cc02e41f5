/*
 * Offers the car tied to the level just left in exchange for a rewarded video, then leads on to
 * the next level. Show looks up the car and keeps its id in _carId, where 0 means that there is
 * nothing to unlock. OnClickUnlockNow plays the video and its callback buys the car, then swaps
 * the unlock button for the next button. OnClickNext loads the level that follows.
 */
#include "game/ui/popup_unlock_car_ads.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/car_models.hpp"
#include "game/data/game_context.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/car_picture.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/video_offer_button.hpp"

using engine::Vec2;
using engine::Vec4;

void PopupUnlockCarAds::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::Door();
  // The stored level is already one ahead, so the car is looked up one level back: with 13 stored,
  // the car of level 12 is offered.
  const CarConfig* car = CarModels::GetCarByRequireLevelAds(GameContext::GetCurrentParking() - 1);
  _carId = car ? car->Id : 0;
  // Without a car the picture and the unlock button are hidden, and _carId = 0 makes
  // OnClickUnlockNow return at once.
  if (auto* image = CarList.Get()) image->gameObject().SetActive(car != nullptr);
  if (car) ShowCarPicture(CarList.Get(), car->Id);
  SetShown(ButtonUnlock, car != nullptr);
  // Stays hidden until the reward callback shows it, together with the "UNLOCKED!" text.
  SetShown(ButtonNext, false);
  if (auto* t = TxtUnlock.Get()) t->gameObject().SetActive(false);
  PopupAds::RectangleOn();
}

void PopupUnlockCarAds::OnClickUnlockNow() {
  if (_carId <= 0) return;
  // Copied so that the callback buys the car offered at the time of the click, even if _carId has
  // changed by the time the video ends.
  const int carId = _carId;
  PopupAds::RewardVideo(nullptr, AdsRewardID::UnlockNow, [h = GetHandle<PopupUnlockCarAds>(), carId] {
    PopupUnlockCarAds* self = h.Get();
    // A car already owned is not bought or reported again, which also covers a repeated callback.
    if (!self || CarModels::IsBuy(carId)) return;
    CarModels::Buy(carId);
    KestAnalytic::UnlockCarAds();
    SoundUtils::Audience();
    if (auto* t = self->TxtUnlock.Get()) t->gameObject().SetActive(true);
    SetShown(self->ButtonNext, true);
    SetShown(self->ButtonUnlock, false);
  });
}

void PopupUnlockCarAds::OnClickNext() {
  // Counterpart of the RectangleOn in Show; the banner has to go before the next level loads.
  PopupAds::RectangleOff();
  // The skip already stored the next level: go on as "next" after a win does.
  PopupParkingWin::LoadNextParking(GameContext::GetCurrentParking() - 1);
}

PopupUnlockCarAds& PopupUnlockCarAds::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupUnlockCarAds", canvas, Vec2(1000, 760), "UNLOCK A CAR", UiStyle::Purple);
  auto* popup = p.Root->AddComponent<PopupUnlockCarAds>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupUnlockCarAds>();
  engine::ui::Text& message =
      UiBuilder::Label("TxtMessage", p.Body, "Watch a video to unlock this car!", UiStyle::Body, UiStyle::TextLight);
  UiBuilder::Place(message.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(880, 60));
  // A lit stand, so dark body colours read against the card.
  engine::ui::Image& stand = UiBuilder::Image("Stand", p.Body, "pill", Vec4(0.5f, 0.6f, 0.78f, 0.55f));
  stand.raycastTarget = false;
  // Shares its centre with the car picture and is larger by 40 units on the left and right and 10
  // above and below, so a rim stays visible. It is made first in order to lie behind the car.
  UiBuilder::Place(stand.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -10), Vec2(640, 300));
  engine::ui::Image& car = UiBuilder::Image("CarList", p.Body, "", Vec4(1));
  car.raycastTarget = false;
  UiBuilder::Place(car.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -10), Vec2(560, 280));
  popup->CarList = car.GetHandle<engine::ui::Image>();
  engine::ui::Text& unlocked = UiBuilder::Label("TxtUnlock", p.Body, "UNLOCKED!", UiStyle::Heading, UiStyle::Gold);
  unlocked.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(unlocked.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 0), Vec2(600, 70));
  popup->TxtUnlock = unlocked.GetHandle<engine::ui::Text>();
  unlocked.gameObject().SetActive(false);
  // Click handlers here look the popup up through the handle, so a click after its destruction
  // does nothing.
  AdsButtonCheck& unlock = CreateOfferVideoButton("ButtonUnlock", p.Buttons, "UNLOCK NOW", UiStyle::Orange, [h] {
    if (PopupUnlockCarAds* u = h.Get()) u->OnClickUnlockNow();
  });
  popup->ButtonUnlock = unlock.gameObject().GetHandle();
  engine::ui::Button& next = p.AddButton("ButtonNext", "NEXT", UiStyle::Green);
  UiBuilder::OnClick(next, [h] {
    if (PopupUnlockCarAds* u = h.Get()) u->OnClickNext();
  });
  popup->ButtonNext = next.gameObject().GetHandle();
  if (p.Close)
    UiBuilder::OnClick(*p.Close, [h] {
      if (PopupUnlockCarAds* u = h.Get()) u->Hide();
    });
  return *popup;
}
