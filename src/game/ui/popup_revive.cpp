/*
 * Carries the revive offer from the crash to the player's choice. Show marks the run as Revive and
 * starts two timers, one that stops the car and one that leads to Open, which starts the
 * countdown. The offer then ends through Close, either from the video's reward or from
 * OnClickNoThank. The countdown decides nothing: at 0 it just ends, and the popup waits for a
 * click.
 */
#include "game/ui/popup_revive.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/game_context.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/framework/action_list.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/vehicle/cars.hpp"

using engine::Vec2;

void PopupRevive::Show() {
  GameRun* gm = GameRun::Current();
  if (!gm || gm->GameState == CarEnum::GameState::EndGame) return;
  if (HudUI* hud = HudUI::InstanceIfExists()) hud->HideSafeArea();
  // Both delays count from here, so the car stops at 0.2 s and the popup opens at 1.0 s. StopDelay
  // has to stay below OpenDelay: Open stops all coroutines, and a stop still waiting then would
  // never reach the car.
  StartCoroutine(StopCarLater());
  StartCoroutine("Open", OpenLater());
  gm->GameState = CarEnum::GameState::Revive;
  // Hidden anew for each offer, as the last countdown may have left it showing.
  if (auto* b = ButtonNoThank.Get()) b->SetActive(false);
  Toval::Invoke(ReviveCallback, 0);
}

engine::Routine PopupRevive::StopCarLater() {
  co_await engine::WaitSeconds{StopDelay};
  // The car is looked up after the wait, not carried across it.
  if (Cars* car = GameRun::CurrentCar()) car->Stop();
}

engine::Routine PopupRevive::OpenLater() {
  co_await engine::WaitSeconds{OpenDelay};
  Open();
}

void PopupRevive::Open() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::Revive();
  _time = CountFrom;
  if (auto* t = TxtTime.Get()) t->text = std::to_string(_time);
  // Ends a countdown left from an earlier offer; two of them would both lower _time and the
  // seconds would run double.
  StopAllCoroutines();
  StartCoroutine("CountDown", CountDown());
}

engine::Routine PopupRevive::CountDown() {
  // Counting from 5, the third pass brings _time to 2, which meets NoThankAt, so the decline
  // button appears 3 s after opening. Two more passes reach 0 and end the loop.
  while (_time > 0) {
    co_await engine::WaitSeconds{1.0};
    --_time;
    if (auto* t = TxtTime.Get()) t->text = std::to_string(_time);
    if (_time <= NoThankAt)
      if (auto* b = ButtonNoThank.Get()) b->SetActive(true);
  }
}

void PopupRevive::OnClickRevive() {
  // The reward may arrive much later, so popup, run and state are all looked up again inside the
  // callback.
  PopupAds::RewardVideo(ButtonCheck.Get(), AdsRewardID::Revive, [h = GetHandle<PopupRevive>()] {
    PopupRevive* self = h.Get();
    GameRun* gm = GameRun::Current();
    // A reward that arrives after the run was declined or ended revives nothing.
    if (!self || !gm || gm->GameState != CarEnum::GameState::Revive) return;
    if (Cars* car = GameRun::CurrentCar()) car->Revive();
    // Answers the 0 sent by Show. After a decline the callbacks get no second call from here.
    Toval::Invoke(self->ReviveCallback, 1);
    SoundUtils::Equip();
    self->Close();
  });
}

void PopupRevive::OnClickNoThank() {
  if (GameRun* gm = GameRun::Current()) {
    if (GameContext::IsBonusMode())
      gm->Win();
    else
      gm->Lose();
  }
  // Runs even when there is no current run, so the popup can still be dismissed.
  Close();
}

void PopupRevive::Close() {
  StopAllCoroutines();
  if (auto* base = PopupBase.Get()) base->Exit();
}

PopupRevive& PopupRevive::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupRevive", canvas, Vec2(900, 700), "CONTINUE?", UiStyle::Orange, false);
  auto* popup = p.Root->AddComponent<PopupRevive>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupRevive>();

  engine::ui::Image& ring = UiBuilder::Image("Ring", p.Body, "circle", UiStyle::PanelLight);
  ring.raycastTarget = false;
  UiBuilder::Place(ring.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(200));
  // The "5" is replaced in Open, which writes CountFrom before the first second passes.
  engine::ui::Text& time = UiBuilder::Label("TxtTime", &ring.gameObject(), "5", UiStyle::Display, UiStyle::Gold);
  time.fontStyle = engine::ui::Text::FontStyle::Bold;

  AdsButtonCheck& check = PopupAds::CreateVideoButton("ButtonRevive", p.Body, "REVIVE", UiStyle::Green, 0, [h] {
    if (PopupRevive* r = h.Get()) r->OnClickRevive();
  });
  check.gameObject().GetComponent<engine::ui::Button>()->navigation.isDefault = true;

  engine::ui::Button& no = p.AddButton("ButtonNoThank", "NO, THANKS", UiStyle::PanelLight);
  UiBuilder::OnClick(no, [h] {
    if (PopupRevive* r = h.Get()) r->OnClickNoThank();
  });
  popup->TxtTime = time.GetHandle<engine::ui::Text>();
  popup->ButtonNoThank = no.gameObject().GetHandle();
  popup->ButtonCheck = check.GetHandle<AdsButtonCheck>();
  return *popup;
}
