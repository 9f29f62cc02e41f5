/*
 * Builds the shared widgets of a win popup and plays its coin burst. Build hangs the texts and
 * coins on the layout's Body and the countdown and navigation on its Buttons, moves each callback
 * into its button, and returns plain pointers to the parts that a popup changes later. Wire then
 * turns those pointers into the popup's handles, so it needs a filled result from Build. The coin
 * node is left inactive by Build and woken by BurstCoins.
 */
#include "game/ui/win_popup_parts.hpp"

#include <cmath>

#include "engine/math.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

// The caption is a child of the button and so inherits its rotation. The angle is read once, here,
// so a button that is to be turned must be turned before this call.
void WinPopupParts::Caption(engine::ui::Button& button, const char* text) {
  engine::ui::Text& label = UiBuilder::Label("Caption", &button.gameObject(), text, 26, UiStyle::TextLight);
  label.raycastTarget = false;
  // A button drawn half a turn round (the replay arrow is the play icon turned) has its foot on
  // top: the caption goes there, turned upright again.
  const bool turned = std::fabs(engine::Wrap180(button.gameObject().transform().localEulerAngles().z)) > 90;
  // Half a turn on the button plus half a turn here makes 360 degrees, so the text reads upright.
  if (turned) label.gameObject().transform().SetLocalEulerAngles({0, 0, 180});
  // The pivot is the label's top edge in both cases. Unturned, it hangs 8 below the button's lower
  // edge. Turned, the local top edge is the lower one on screen and local +8 points down, so the
  // gap is the same.
  UiBuilder::Place(label.rectTransform(), Vec2(0.5f, turned ? 1.0f : 0.0f), Vec2(0.5f, 1),
                   Vec2(0, turned ? 8.0f : -8.0f), Vec2(200, 34));
}

WinPopupParts WinPopupParts::Build(PopupLayout& p, const std::string& levelText, std::function<void()> onX3,
                                   std::function<void()> onMenu, std::function<void()> onReplay,
                                   std::function<void()> onNext) {
  WinPopupParts parts;
  engine::ui::Text& level = UiBuilder::Label("TxtLevel", p.Body, levelText, UiStyle::Heading, UiStyle::TextMuted);
  UiBuilder::Place(level.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(900, 70));
  engine::ui::Image& goldIcon = UiBuilder::Image("IconGold", p.Body, "icon_gold", UiStyle::Gold);
  goldIcon.raycastTarget = false;
  UiBuilder::Place(goldIcon.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(-230, -190), Vec2(100));
  engine::ui::Text& gold = UiBuilder::Label("TxtGold", p.Body, "0", UiStyle::Display, UiStyle::Gold);
  gold.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(gold.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(60, -190), Vec2(520, 140));

  // The coin burst stays beside the gold, clear of the level line and the stars above it.
  engine::ui::RectTransform& coin = UiBuilder::Node("Coin", p.Body);
  UiBuilder::Place(coin, Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -190), Vec2(760, 160));
  // Offsets from the centre of the coin node, which lies 190 below the top of Body. The highest
  // coin (y 45, size 70) reaches up to -190 + 45 + 35 = -110, while the level line ends at -70.
  const Vec2 spots[] = {{-350, 40}, {-320, -45}, {330, 45}, {350, -35}, {-420, -5}, {420, 0}};
  for (int i = 0; i < 6; ++i) {
    engine::ui::Image& c = UiBuilder::Image("Coin_" + std::to_string(i), &coin.gameObject(), "icon_gold", UiStyle::Gold);
    c.raycastTarget = false;
    // Even coins are 70 wide and odd ones 54, so the burst does not look uniform.
    UiBuilder::Place(c.rectTransform(), Vec2(0.5f), Vec2(0.5f), spots[i], Vec2(i % 2 ? 54 : 70));
  }
  coin.gameObject().SetActive(false);

  AdsButtonCheck& check = PopupAds::CreateVideoButton("ButtonX2", p.Body, "x3 GOLD", UiStyle::Purple, 10, std::move(onX3));

  engine::ui::Text& time = UiBuilder::Label("TxtTime", p.Buttons, "3", UiStyle::Heading, UiStyle::TextLight);
  time.rectTransform().sizeDelta = Vec2(120, 120);

  engine::ui::RectTransform& prev = UiBuilder::Node("ButtonPrev", p.Buttons);
  // The width holds two 110 buttons with a gap: menu covers 0 to 110, replay, centred 55 in from
  // the right edge, covers 150 to 260, which leaves 40 between them.
  prev.sizeDelta = Vec2(260, UiStyle::ButtonHeight);
  engine::ui::Button& menu = UiBuilder::RoundButton("ButtonMenu", &prev.gameObject(), "icon_back", UiStyle::Blue, 110);
  UiBuilder::Place(engine::ui::RequireRect(menu.gameObject()), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0, 0), Vec2(110));
  UiBuilder::OnClick(menu, std::move(onMenu));
  Caption(menu, "MENU");
  engine::ui::Button& replay = UiBuilder::RoundButton("ButtonReplay", &prev.gameObject(), "icon_play", UiStyle::Orange, 110);
  // Turned about its centre: turned about an edge it would land on the next button.
  UiBuilder::Place(engine::ui::RequireRect(replay.gameObject()), Vec2(1, 0.5f), Vec2(0.5f), Vec2(-55, 0), Vec2(110));
  // Must come before Caption, which reads this angle to choose the caption's side.
  replay.gameObject().transform().SetLocalEulerAngles({0, 0, 180});
  Caption(replay, "REPLAY");
  UiBuilder::OnClick(replay, std::move(onReplay));

  engine::ui::Button& next = p.AddButton("ButtonNext", "NEXT", UiStyle::Green);
  UiBuilder::OnClick(next, std::move(onNext));
  next.navigation.isDefault = true;

  parts.TxtLevel = &level;
  parts.TxtGold = &gold;
  parts.TxtTime = &time;
  parts.Coin = &coin.gameObject();
  parts.CheckX2 = &check;
  parts.ButtonPrev = &prev.gameObject();
  parts.ButtonNext = &next;
  return parts;
}

void WinPopupParts::BurstCoins(engine::GameObject* coin) {
  if (!coin) return;
  coin->SetActive(true);
  // Set back on each call, so a repeated burst grows from 0.3 again and not from the size the last
  // one reached. OutBack swings a little past 1 before it settles there.
  coin->transform().localScale = engine::Vec3(0.3f);
  engine::Tween::Scale(coin, 1.0f, 0.45f).SetEase(engine::Ease::OutBack).SetUnscaled().SetTarget(coin);
}
