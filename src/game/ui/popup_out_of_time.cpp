/*
 * Offers extra seconds for a rewarded video before a timed run is lost. Showing the offer hides
 * the driving interface and starts a delayed routine that stops the car and then opens the popup.
 * From there, one path hands the seconds back through the license hooks and restores the
 * interface, the other ends the run as lost. Both go through Close.
 */
#include "game/ui/popup_out_of_time.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/license_popup_hooks.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/hud_ui.hpp"

using engine::Vec2;

void PopupOutOfTime::Show() {
  // Read once and kept, so the seconds promised on the label are the same ones granted after the
  // video.
  _timeAdded = LicensePopupHooks::Get().TimeAdded();
  if (HudUI* hud = HudUI::InstanceIfExists()) hud->HideSafeArea();
  if (auto* t = TxtTimeAdded.Get()) t->text = "+" + std::to_string(_timeAdded) + " Seconds";
  // Restarted by name, so showing the offer again begins the delays afresh.
  RestartCoroutine("Open", OpenLater());
}

engine::Routine PopupOutOfTime::OpenLater() {
  co_await engine::WaitSeconds{StopDelay};
  if (Cars* car = GameRun::CurrentCar()) car->Stop();
  // The first wait already used 0.2 s, so 0.8 s remain and the popup opens 1.0 s after the offer.
  co_await engine::WaitSeconds{OpenDelay - StopDelay};
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::Revive();
}

void PopupOutOfTime::Close() {
  // Ends a pending OpenLater as well; otherwise it could still stop the car or open the popup
  // after the offer was closed.
  StopAllCoroutines();
  if (auto* base = PopupBase.Get()) base->Hide();
}

void PopupOutOfTime::OnClickWatch() {
  PopupAds::RewardVideo(ButtonCheck.Get(), AdsRewardID::OutOfTime, [h = GetHandle<PopupOutOfTime>()] {
    PopupOutOfTime* self = h.Get();
    GameRun* gm = GameRun::Current();
    // The video finishes later, when the popup or the run may be gone or the run already ended; no
    // time is added then.
    if (!self || !gm || gm->GameState == CarEnum::GameState::EndGame) return;
    LicensePopupHooks::Get().AddedOutOfTime(self->_timeAdded);
    if (HudUI* hud = HudUI::InstanceIfExists()) hud->ShowSafeArea();
    SoundUtils::Equip();
    self->Close();
  });
}

void PopupOutOfTime::OnClickNoThank() {
  Close();
  if (GameRun* gm = GameRun::Current()) gm->Lose();
}

PopupOutOfTime& PopupOutOfTime::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupOutOfTime", canvas, Vec2(900, 620), "OUT OF TIME", UiStyle::Orange, false);
  auto* popup = p.Root->AddComponent<PopupOutOfTime>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupOutOfTime>();
  engine::ui::Text& added = UiBuilder::Label("TxtTimeAdded", p.Body, "+0 Seconds", UiStyle::Display, UiStyle::Gold);
  added.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(added.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -10), Vec2(800, 120));
  AdsButtonCheck& check = PopupAds::CreateVideoButton("ButtonWatch", p.Body, "MORE TIME", UiStyle::Green, 10, [h] {
    if (PopupOutOfTime* o = h.Get()) o->OnClickWatch();
  });
  check.gameObject().GetComponent<engine::ui::Button>()->navigation.isDefault = true;
  engine::ui::Button& no = p.AddButton("ButtonNoThank", "NO THANKS", UiStyle::Blue);
  UiBuilder::OnClick(no, [h] {
    if (PopupOutOfTime* o = h.Get()) o->OnClickNoThank();
  });
  popup->TxtTimeAdded = added.GetHandle<engine::ui::Text>();
  popup->ButtonCheck = check.GetHandle<AdsButtonCheck>();
  return *popup;
}
