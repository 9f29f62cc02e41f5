/*
 * Builds ten day cards once and refills them from the gift configs on each opening. On Start the
 * popup asks KestTimeUtils about the gift key, and the callback moves the gift index on before
 * Show reads the configs, so the cards are filled after the update. The callbacks hold a handle
 * instead of a pointer, because they run after the method that made them has returned.
 */
#include "game/ui/popup_daily_gift.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/constants.hpp"
#include "game/data/daily_gift_models.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/kest_time_utils.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/daily_gift_slot.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

void PopupDailyGift::Start() {
  if (PlayerModels::GetPlayerData().ParkingMaxLevel <= 1) return;
  auto h = GetHandle<PopupDailyGift>();
  // UpdateIndex runs even if the popup is gone by then; just the opening depends on the handle.
  Toval::KestTimeUtils::DailyGift(Constants::DailyGiftKey, [h](const std::string&) {
    DailyGiftModels::UpdateIndex();
    if (PopupDailyGift* self = h.Get()) self->Show();
  });
}

void PopupDailyGift::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::DingDong();
  const auto& days = DailyGiftModels::DailyGiftConfigs();
  // Stops at the shorter of the two lists, so cards without a config keep what they showed before.
  for (std::size_t i = 0; i < Slots.size() && i < days.size(); ++i)
    if (DailyGiftSlot* s = Slots[i].Get()) s->Configure(days[i]);
}

void PopupDailyGift::Hide() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

PopupDailyGift& PopupDailyGift::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupDailyGift", canvas, Vec2(1440, 800), "DAILY GIFT", UiStyle::Orange);
  auto* popup = p.Root->AddComponent<PopupDailyGift>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  const Vec2 card(230, 240);
  // The calendar has no button row: the cards sit lower, into its room.
  constexpr float kBelowMiddle = 64;
  for (int day = 1; day <= 10; ++day) {
    DailyGiftSlot& slot = DailyGiftSlot::Create(p.Body, day, card);
    const int col = (day - 1) % 5, row = (day - 1) / 5;
    // Five columns centred on the middle one, in two rows. Day 1 gives column 0, row 0: x = -2 *
    // 260 = -520 and y = 120 + 12 - 64 = 68. Day 10 gives column 4, row 1: x = 520 and y = -120 -
    // 12 - 64 = -196.
    engine::ui::RequireRect(slot.gameObject()).anchoredPosition =
        Vec2((static_cast<float>(col) - 2) * (card.x + 30), (row == 0 ? card.y / 2 + 12 : -card.y / 2 - 12) - kBelowMiddle);
    popup->Slots.push_back(slot.GetHandle<DailyGiftSlot>());
  }
  auto h = popup->GetHandle<PopupDailyGift>();
  if (p.Close)
    UiBuilder::OnClick(*p.Close, [h] {
      if (PopupDailyGift* d = h.Get()) d->Hide();
    });
  return *popup;
}
