/*
 * Builds one card of the gift calendar, sets its look from the saved gift state and pays the gift
 * out. Create makes the node tree with placeholder content and stores handles to its parts.
 * Configure then fills in the gift and picks one of three looks, and the claim button leads to
 * OnClickClaim, which pays, records the claim and runs Configure again. The stored config links
 * these steps, so a card needs Configure before a claim means anything.
 */
#include "game/ui/daily_gift_slot.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_models.hpp"
#include "game/framework/ui_style.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_daily_gift.hpp"
#include "game/ui/popup_reward.hpp"
#include "game/ui/reward_pay.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;

void DailyGiftSlot::Configure(const DailyGiftConfig& config) {
  _config = config;
  // Every state marker is hidden first, so a card configured again carries nothing over from its
  // previous look.
  SetShown(TickIcon, false);
  SetShown(ButtonClaim, false);
  SetShown(LockIcon, false);
  SetShown(PanelClaimSprite, false);
  SetShown(Glow, false);
  if (auto* t = TxtTitle.Get()) t->text = RewardPay::Plus(config.Amount);
  if (auto* ic = Icon.Get()) ic->sprite = RewardPay::Icon(config.Type);
  // Received is tested before current: today's gift, once claimed, shows the tick instead of the
  // button.
  if (DailyGiftModels::IsReceived(config.Id)) {
    SetShown(PanelClaimSprite, true);
    SetShown(TickIcon, true);
  } else if (DailyGiftModels::IsCurrent(config.Id)) {
    SetShown(ButtonClaim, true);
    SetShown(Glow, true);
  } else {
    SetShown(LockIcon, true);
  }
}

void DailyGiftSlot::OnClickClaim() {
  // Checked again at the tap, so a second tap on a gift already recorded pays nothing.
  if (!DailyGiftModels::IsCurrent(_config.Id) || DailyGiftModels::IsReceived(_config.Id)) return;
  // Gold and keys are first logged as earned, then fall through to the reward popup that shields
  // use as well. A car is added through CarModels without that popup.
  switch (_config.Type) {
    case CarEnum::ItemType::Gold:
    case CarEnum::ItemType::Key:
      KestAnalytic::GameCashFlow(_config.Amount, KestAnalytic::GamePurchaseSource::DailyGift,
                                 _config.Type == CarEnum::ItemType::Gold ? KestAnalytic::GamePurchaseCurrency::Gold
                                                                         : KestAnalytic::GamePurchaseCurrency::Key,
                                 KestAnalytic::GamePurchaseType::Earn);
      [[fallthrough]];
    case CarEnum::ItemType::Shield:
      PopupReward::Instance()->Show(RewardConfig{_config.Type, _config.Amount, 0}, true);
      break;
    case CarEnum::ItemType::Car:
      CarModels::Buy(_config.CarId);
      break;
  }
  // The claim is recorded before Configure runs, because Configure reads that record to swap the
  // button for the tick.
  DailyGiftModels::Received(_config.Id);
  Configure(_config);
  if (PopupDailyGift* calendar = PopupDailyGift::InstanceIfExists()) calendar->Hide();
}

DailyGiftSlot& DailyGiftSlot::Create(engine::GameObject* parent, int day, Vec2 size) {
  engine::GameObject* root = UiBuilder::Of(UiBuilder::Place(UiBuilder::Node("Slot_" + std::to_string(day), parent),
                                                            Vec2(0.5f), Vec2(0.5f), Vec2(0), size));
  auto* slot = root->AddComponent<DailyGiftSlot>();
  // Created before the panel so that it is drawn behind it; the negative insets let it stand out 8
  // units on each side.
  engine::ui::Image& glow = UiBuilder::Image("Glow", root, "panel", UiStyle::Gold);
  glow.raycastTarget = false;
  UiBuilder::Fill(glow.rectTransform(), -8, -8, -8, -8);
  slot->Glow = glow.gameObject().GetHandle();
  // Today's card breathes.
  engine::Tween::Virtual(0, 1, 0.7f, [g = glow.GetHandle<engine::ui::Image>()](float t) {
    // Alpha runs from 0.45 at t = 0 through 0.725 at 0.5 to 1 at t = 1. With the yoyo loop, one
    // full breath takes 1.4 seconds. The callback holds a handle, so it does nothing once the
    // image is gone.
    if (auto* im = g.Get()) im->color = Vec4(UiStyle::Gold.r, UiStyle::Gold.g, UiStyle::Gold.b, 0.45f + 0.55f * t);
  })
      .SetTarget(&glow.gameObject())
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  engine::ui::Image& panel = UiBuilder::Image("Panel", root, "panel", UiStyle::PanelLight);
  panel.raycastTarget = false;
  UiBuilder::Fill(panel.rectTransform());
  slot->Panel = panel.gameObject().GetHandle();
  engine::GameObject* card = &panel.gameObject();
  engine::ui::Text& dayText = UiBuilder::Label("TxtDay", card, "DAY " + std::to_string(day), UiStyle::Label,
                                               UiStyle::TextMuted, engine::ui::TextAnchor::UpperCenter);
  dayText.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Fill(dayText.rectTransform(), 0, 0, 0, 12);
  engine::ui::Image& icon = UiBuilder::Image("Icon", card, "icon_gold", Vec4(1));
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  // Sizes follow the card's height: at 300 units the icon is 100 square with its middle 48 above
  // the card's, and the title below sits 33 under it.
  UiBuilder::Place(icon.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, size.y * 0.16f), Vec2(size.y / 3));
  slot->Icon = icon.GetHandle<engine::ui::Image>();
  engine::ui::Text& title = UiBuilder::Label("TxtTitle", card, "+0", UiStyle::Body, UiStyle::Gold);
  title.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(title.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -size.y * 0.11f), Vec2(size.x, 44));
  slot->TxtTitle = title.GetHandle<engine::ui::Text>();

  // A translucent cover added after the icon and texts, so it dims them, while the tick created
  // next stays bright on top.
  engine::ui::Image& claimed = UiBuilder::Image("PanelClaimSprite", card, "panel", Vec4(0.04f, 0.07f, 0.12f, 0.62f));
  claimed.raycastTarget = false;
  UiBuilder::Fill(claimed.rectTransform());
  slot->PanelClaimSprite = claimed.gameObject().GetHandle();
  engine::ui::Image& tick = UiBuilder::Image("TickIcon", card, "icon_tick", UiStyle::Green);
  tick.raycastTarget = false;
  UiBuilder::Place(tick.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, 0), Vec2(size.y * 0.5f));
  slot->TickIcon = tick.gameObject().GetHandle();
  engine::ui::Image& lock = UiBuilder::Image("LockIcon", card, "icon_lock", Vec4(0.75f, 0.8f, 0.9f, 0.9f));
  lock.raycastTarget = false;
  UiBuilder::Place(lock.rectTransform(), Vec2(1, 1), Vec2(1, 1), Vec2(-10, -10), Vec2(54));
  slot->LockIcon = lock.gameObject().GetHandle();

  engine::ui::Button& claim = UiBuilder::Button("ButtonClaim", card, "CLAIM", UiStyle::Green, Vec2(size.x - 24, 56));
  // Anchored to the bottom edge, 8 units up; being 24 narrower than the card leaves 12 free on
  // either side.
  UiBuilder::Place(engine::ui::RequireRect(claim.gameObject()), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 8),
                   Vec2(size.x - 24, 56));
  claim.navigation.isDefault = true;
  UiBuilder::OnClick(claim, [h = slot->GetHandle<DailyGiftSlot>()] {
    if (DailyGiftSlot* s = h.Get()) s->OnClickClaim();
  });
  slot->ButtonClaim = claim.gameObject().GetHandle();
  return *slot;
}
