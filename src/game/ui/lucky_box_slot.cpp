/*
 * Builds one prize card and turns it over. Create lays a hidden face over the button that serves
 * as the back, Configure fills that face with a prize and resets the card, and a tap goes through
 * OnClickFlip to the lucky box. Flip marks the card turned at once, before the tween has brought
 * the face into view.
 */
#include "game/ui/lucky_box_slot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/popup_lucky_box.hpp"
#include "game/ui/reward_pay.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {
// The picture's size on the card, canvas units: coins round, keys tall, shields between.
Vec2 IconSize(CarEnum::ItemType type) {
  // Car breaks out to the square default below, which also serves a value outside the enum.
  switch (type) {
    case CarEnum::ItemType::Gold: return Vec2(130, 130);
    case CarEnum::ItemType::Key: return Vec2(60, 130);
    case CarEnum::ItemType::Shield: return Vec2(85, 130);
    case CarEnum::ItemType::Car: break;
  }
  return Vec2(110);
}
}  // namespace

void LuckyBoxSlot::Configure(const LuckyConfig& card) {
  _card = card;
  _turned = false;
  // A flip still running would go on writing the scale and could show the face again, so it is
  // killed before both are reset.
  _flip.Kill();
  transform().localScale = Vec3(1);
  if (auto* face = CardLat.Get()) face->SetActive(false);
  if (auto* ic = Icon.Get()) {
    ic->sprite = RewardPay::Icon(card.Type);
    ic->rectTransform().sizeDelta = IconSize(card.Type);
  }
  if (auto* t = TxtAmount.Get()) t->text = RewardPay::Plus(card.Amount);
}

void LuckyBoxSlot::OnClickFlip() {
  if (PopupLuckyBox* box = PopupLuckyBox::InstanceIfExists()) box->OnClickFlip(*this);
}

void LuckyBoxSlot::Flip() {
  _turned = true;
  engine::GameObject* card = &gameObject();
  auto face = CardLat;
  // A turn about the card's upright axis, seen from the front: the width closes to the edge, the
  // other side opens, a little lift in the middle of the turn.
  _flip = engine::Tween::Virtual(0, 1, FlipTime, [h = card->GetHandle(), face](float t) {
    engine::GameObject* c = h.Get();
    if (!c) return;
    // Width runs 1, 0, 1 as t goes 0, 0.5, 1. At t = 0.25 it is 0.5, so lift is 1.06 and the x
    // scale 0.53; the floor of 0.02 keeps the card from shrinking to zero width at its edge.
    const float width = std::abs(1.0f - 2.0f * t);
    const float lift = 1.0f + 0.12f * (1.0f - width);
    c->transform().localScale = Vec3(std::max(width, 0.02f) * lift, lift, 1);
    if (auto* f = face.Get(); f && t >= 0.5f && !f->activeSelf()) f->SetActive(true);
  })
      .SetEase(engine::Ease::InOutSine)
      .SetTarget(card);
}

LuckyBoxSlot& LuckyBoxSlot::Create(engine::GameObject* parent, int index, Vec2 size) {
  engine::ui::Button& back = UiBuilder::Button("Slot_" + std::to_string(index), parent, "", UiStyle::Purple, size);
  engine::GameObject* g = &back.gameObject();
  auto* slot = g->AddComponent<LuckyBoxSlot>();
  engine::ui::Image& mark = UiBuilder::Image("Mark", g, "icon_star", Vec4(1, 1, 1, 0.35f));
  mark.raycastTarget = false;
  UiBuilder::Place(mark.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(size.x * 0.55f));
  engine::ui::Image& face = UiBuilder::Image("CardLat", g, "button", Vec4(0.96f, 0.94f, 0.88f, 1));
  face.raycastTarget = false;
  UiBuilder::Fill(face.rectTransform());
  slot->CardLat = face.gameObject().GetHandle();
  engine::ui::Image& icon = UiBuilder::Image("Icon", &face.gameObject(), "icon_gold", Vec4(1));
  icon.raycastTarget = false;
  icon.preserveAspect = true;
  UiBuilder::Place(icon.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, 24), Vec2(130));
  slot->Icon = icon.GetHandle<engine::ui::Image>();
  engine::ui::Text& amount = UiBuilder::Label("TxtAmount", &face.gameObject(), "+0", UiStyle::Body, UiStyle::Orange);
  amount.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(amount.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 12), Vec2(size.x, 50));
  slot->TxtAmount = amount.GetHandle<engine::ui::Text>();
  face.gameObject().SetActive(false);
  UiBuilder::OnClick(back, [h = slot->GetHandle<LuckyBoxSlot>()] {
    if (LuckyBoxSlot* s = h.Get()) s->OnClickFlip();
  });
  return *slot;
}
