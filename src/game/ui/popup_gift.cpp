/*
 * Runs the daily free gifts from one stored number, the count of gifts left. Start refills it, and
 * Refresh reads it and picks one of three states: claimable now, waiting for the timer, or none
 * left. A click on claim leads to Claim, directly for the first gift and through a video for later
 * ones. Claim pays, stores the lowered count and calls Refresh again, which sets up the next gift.
 * The private _seconds links the timer to the button: a claim that needs a video is refused while
 * it is above zero.
 */
#include "game/ui/popup_gift.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_pref.hpp"
#include "game/framework/kest_time_utils.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/string_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_ui.hpp"
#include "game/ui/reward_pay.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;

void PopupGift::Start() {
  // The refill sets the count to the maximum instead of adding to it, so gifts left unclaimed do
  // not pile up.
  Toval::KestTimeUtils::DailyGift(Constants::FreeGiftKey,
                                  [](const std::string&) { GamePref::SetNumberFreeGift(Constants::MaxFreeGiftNumber); });
}

void PopupGift::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  Refresh();
}

// Starts from a neutral state, with the button and both panels hidden, and then lets one branch
// turn on what it needs. That makes it fit for an opening popup as well as for the moment after a
// claim.
void PopupGift::Refresh() {
  const int n = GamePref::GetFreeGiftVideo();
  SetShown(VideoIcon, true);
  SetShown(ButtonClaim, false);
  SetShown(PanelTimer, false);
  SetShown(PanelWait, false);
  // A countdown left running from an earlier call would go on lowering _seconds and make the
  // button claimable for the wrong gift.
  StopCoroutine("CountDown");
  // A negative count is shown as 0.
  SetText(TxtNumberFree, std::to_string(std::max(n, 0)) + "/" + std::to_string(Constants::MaxFreeGiftNumber));
  if (n >= 1 && n <= Constants::MaxFreeGiftNumber) {
    // Turns gifts left into a table index. With a maximum of 5, 5 left gives index 0 (1 key, 500
    // gold, 1 shield) and 3 left gives index 2 (3 keys, 1500 gold, 3 shields). The tables hold
    // five entries, so the maximum must not go above 5.
    const int i = Constants::MaxFreeGiftNumber - n;
    SetText(TxtKey, RewardPay::Plus(Keys[i]));
    SetText(TxtGold, RewardPay::Plus(Golds[i]));
    SetText(TxtShield, RewardPay::Plus(Shields[i]));
  }
  if (n >= 1 && n < Constants::MaxFreeGiftNumber) {
    auto h = GetHandle<PopupGift>();
    // The first callback gets the seconds still to wait and starts the visible countdown; the
    // second makes the gift claimable without one. Both resolve the handle again, as the popup may
    // be gone by then.
    Toval::KestTimeUtils::CountDownTime(
        Constants::TimerFreeGiftKey, Constants::TimerGift,
        [h](const std::string&, int seconds) {
          if (PopupGift* self = h.Get()) {
            self->_seconds = seconds;
            // Drawn here because the coroutine waits a full second before it first updates the
            // text.
            self->ShowTimer();
            self->RestartCoroutine("CountDown", self->CountDown());
          }
        },
        [h](const std::string&) {
          if (PopupGift* self = h.Get()) self->Claimable();
        });
  } else if (n == Constants::MaxFreeGiftNumber) {
    // The first gift of the day needs neither a video nor a wait, so the icon goes and the button
    // comes at once.
    SetShown(VideoIcon, false);
    _seconds = 0;
    Claimable();
  } else {
    // Reached with a count of 0, and also with one outside the valid range, for which the tables
    // have no entry.
    SetShown(PanelWait, true);
    SetText(TxtKey, "-");
    SetText(TxtGold, "-");
    SetText(TxtShield, "-");
  }
}

void PopupGift::ShowTimer() {
  SetShown(PanelTimer, true);
  SetText(TxtTimer, "NEXT GIFT IN " + Toval::StringUtils::ConvertSecondTo_M_S(std::max(_seconds, 0)));
}

// Waits first and counts down after, so a start at 2 shows 1, then 0, and then turns claimable. A
// start at 0 skips the loop and is claimable at once.
engine::Routine PopupGift::CountDown() {
  while (_seconds > 0) {
    co_await engine::WaitSeconds{1.0};
    --_seconds;
    ShowTimer();
  }
  Claimable();
}

void PopupGift::Claimable() {
  // Zero is what lets OnClickClaim past its wait check, also when no countdown ran.
  _seconds = 0;
  SetShown(ButtonClaim, true);
  SetShown(PanelTimer, false);
  SetText(TxtNumberFree,
          std::to_string(GamePref::GetFreeGiftVideo()) + "/" + std::to_string(Constants::MaxFreeGiftNumber));
}

void PopupGift::OnClickClaim() {
  const int n = GamePref::GetFreeGiftVideo();
  // Claim indexes the prize tables without a check of its own, so a count outside 1 to the maximum
  // has to stop here.
  if (n <= 0 || n > Constants::MaxFreeGiftNumber) return;
  if (n == Constants::MaxFreeGiftNumber) {
    Claim();
    return;
  }
  if (_seconds > 0) return;
  // Kept from before the video to recognise its report: with 3 left, the first report pays and
  // stores 2, and a second one compares 2 with 3 and stops.
  const int left = n;
  PopupAds::RewardVideo(nullptr, AdsRewardID::FreeGift, [h = GetHandle<PopupGift>(), left] {
    PopupGift* self = h.Get();
    // One gift per video: a repeated report finds the count already moved on.
    if (!self || GamePref::GetFreeGiftVideo() != left) return;
    KestAnalytic::VideoAds(KestAnalytic::VideoAdsID::FreeGift, KestAnalytic::VideoAdsResult::Completed);
    self->Claim();
  });
}

// Expects a count already checked by OnClickClaim. The three payments share one index, taken
// before the count is lowered, so they belong to the same gift.
void PopupGift::Claim() {
  const int n = GamePref::GetFreeGiftVideo();
  const int i = Constants::MaxFreeGiftNumber - n;
  RewardPay::Pay(CarEnum::ItemType::Key, Keys[i]);
  RewardPay::Pay(CarEnum::ItemType::Gold, Golds[i]);
  RewardPay::Pay(CarEnum::ItemType::Shield, Shields[i]);
  // The new count and the timer reset must come before Refresh, which reads the count and asks for
  // the next wait.
  GamePref::SetNumberFreeGift(n - 1);
  Toval::KestTimeUtils::ResetCountDown(Constants::TimerFreeGiftKey);
  Refresh();
  SoundUtils::Collect();
  if (PopupUI* notice = PopupUI::Instance()) notice->Show("Congrats", "Received reward success.")->HideNo();
}

// Ends the countdown with the popup; the next Show asks for the remaining time afresh through
// Refresh.
void PopupGift::Hide() {
  StopCoroutine("CountDown");
  if (auto* base = PopupBase.Get()) base->Hide();
}

namespace {
// One prize of the gift: its picture over its amount.
engine::ui::Text& Prize(engine::GameObject* body, const std::string& name, const std::string& icon, float x) {
  // Cells 260 wide, placed at x -300, 0 and 300, leave gaps of 40 between the cards.
  engine::GameObject* cell = UiBuilder::Of(
      UiBuilder::Place(UiBuilder::Node(name, body), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(x, -10), Vec2(260, 300)));
  engine::ui::Image& bg = UiBuilder::Image("Card", cell, "panel", UiStyle::PanelLight);
  bg.raycastTarget = false;
  UiBuilder::Fill(bg.rectTransform());
  engine::ui::Image& ic = UiBuilder::Image("Icon", cell, icon, Vec4(1));
  ic.raycastTarget = false;
  ic.preserveAspect = true;
  UiBuilder::Place(ic.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -30), Vec2(150));
  engine::ui::Text& t = UiBuilder::Label("TxtAmount", cell, "+0", UiStyle::Heading, UiStyle::Gold);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(t.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 24), Vec2(240, 70));
  return t;
}
}  // namespace

PopupGift& PopupGift::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupGift", canvas, Vec2(1100, 820), "FREE GIFT", Vec4(0.93f, 0.33f, 0.55f, 1));
  auto* popup = p.Root->AddComponent<PopupGift>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupGift>();
  popup->TxtKey = Prize(p.Body, "Key", "icon_key", -300).GetHandle<engine::ui::Text>();
  popup->TxtGold = Prize(p.Body, "Gold", "icon_gold", 0).GetHandle<engine::ui::Text>();
  popup->TxtShield = Prize(p.Body, "Shield", "icon_shield", 300).GetHandle<engine::ui::Text>();
  engine::ui::Text& number = UiBuilder::Label("TxtNumberFree", p.Body, "5/5", UiStyle::Body, UiStyle::TextLight);
  UiBuilder::Place(number.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 90), Vec2(600, 60));
  popup->TxtNumberFree = number.GetHandle<engine::ui::Text>();
  // One label serves as panel and text: PanelTimer switches its node and TxtTimer writes to it. It
  // shares its place with PanelWait below, which works because Refresh hides both before it shows
  // either.
  engine::ui::Text& timer = UiBuilder::Label("PanelTimer", p.Body, "", UiStyle::Body, UiStyle::Orange);
  timer.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(timer.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 20), Vec2(800, 60));
  popup->PanelTimer = timer.gameObject().GetHandle();
  popup->TxtTimer = timer.GetHandle<engine::ui::Text>();
  engine::ui::Text& wait = UiBuilder::Label("PanelWait", p.Body, "NO GIFTS LEFT TODAY", UiStyle::Body, UiStyle::TextMuted);
  UiBuilder::Place(wait.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 20), Vec2(800, 60));
  popup->PanelWait = wait.gameObject().GetHandle();
  timer.gameObject().SetActive(false);
  wait.gameObject().SetActive(false);

  engine::ui::Button& claim =
      UiBuilder::Button("ButtonClaim", p.Buttons, "CLAIM", UiStyle::Green, Vec2(400, UiStyle::ButtonHeight), "icon_video");
  claim.navigation.isDefault = true;
  UiBuilder::OnClick(claim, [h] {
    if (PopupGift* g = h.Get()) g->OnClickClaim();
  });
  popup->ButtonClaim = claim.gameObject().GetHandle();
  // The lookup result is used at once, so the claim button must have a child named "Icon".
  popup->VideoIcon = claim.gameObject().Find("Icon")->GetHandle();
  if (p.Close)
    UiBuilder::OnClick(*p.Close, [h] {
      if (PopupGift* g = h.Get()) g->Hide();
    });
  return *popup;
}
