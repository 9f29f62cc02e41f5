/*
 * Builds and fills one face of the wheel. Create makes a sector as large as the disc with a
 * picture and an amount inside it, and stores their handles in the slot. Configure then uses those
 * handles to turn the face and show a prize, so it can be called again on the same face with
 * another prize.
 */
#include "game/ui/wheel_gold_slot.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/reward_pay.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;

namespace {
// Neighbouring faces alternate between two shades of their tier's colour family.
Vec4 SectorColour(int index) {
  static const Vec4 colours[] = {{0.93f, 0.3f, 0.36f, 1}, {0.2f, 0.52f, 0.98f, 1}, {1.0f, 0.66f, 0.16f, 1},
                                 {0.2f, 0.74f, 0.42f, 1}, {0.58f, 0.36f, 0.95f, 1}, {0.1f, 0.7f, 0.76f, 1},
                                 {0.95f, 0.42f, 0.7f, 1}, {0.98f, 0.82f, 0.26f, 1}};
  // The colours repeat after eight faces, so index 9 takes colour 1; the index must not be
  // negative.
  return colours[index % 8];
}

// The picture's size on the face, canvas units: gold coins are round, keys tall, shields in between.
Vec2 IconSize(CarEnum::ItemType type) {
  switch (type) {
    case CarEnum::ItemType::Gold: return Vec2(110, 110);
    case CarEnum::ItemType::Shield: return Vec2(80, 80);
    case CarEnum::ItemType::Key: return Vec2(55, 95);
    case CarEnum::ItemType::Car: break;
  }
  // Car, and a type without a case above, gets a square of 90.
  return Vec2(90);
}
}  // namespace

void WheelGoldSlot::Configure(const WheelGoldConfig& config, float angle) {
  _config = config;
  Angle = angle;
  // The picture and amount are children of this node, so turning it carries them round to the
  // face's place on the disc.
  if (auto* rt = RectSlot.Get()) rt->transform().SetLocalEulerAngles({0, 0, angle});
  if (auto* t = TxtAmount.Get()) t->text = std::to_string(config.Amount);
  if (auto* ic = Icon.Get()) ic->sprite = RewardPay::Icon(config.Type);
  // Replaces the size of 110 given in Create, so tall and round pictures keep their own shape.
  if (auto* r = RectIcon.Get()) r->sizeDelta = IconSize(config.Type);
}

WheelGoldSlot& WheelGoldSlot::Create(engine::GameObject* wheel, int index, float diameter) {
  engine::ui::Image& sector = UiBuilder::Image("Slot_" + std::to_string(index), wheel, "wheel_sector", SectorColour(index));
  // The sectors overlap as full squares of the disc's size, and neither they nor their icons take
  // pointer hits.
  sector.raycastTarget = false;
  engine::ui::RectTransform& rt = UiBuilder::Place(sector.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(diameter));
  auto* slot = sector.gameObject().AddComponent<WheelGoldSlot>();
  slot->RectSlot = rt.GetHandle<engine::ui::RectTransform>();
  engine::GameObject* g = &sector.gameObject();
  engine::ui::Image& icon = UiBuilder::Image("Icon", g, "icon_gold", Vec4(1));
  icon.raycastTarget = false;
  // Offsets run from the disc's middle: at a diameter of 600 the picture's centre lies 150 up,
  // halfway to the rim at 300.
  UiBuilder::Place(icon.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, diameter * 0.25f), Vec2(110));
  slot->Icon = icon.GetHandle<engine::ui::Image>();
  slot->RectIcon = icon.rectTransform().GetHandle<engine::ui::RectTransform>();
  engine::ui::Text& amount = UiBuilder::Label("TxtAmount", g, "0", UiStyle::Label, UiStyle::TextLight);
  amount.fontStyle = engine::ui::Text::FontStyle::Bold;
  // At a diameter of 600 the amount is centred 243 up, and its height of 44 reaches 265, still
  // inside the rim.
  UiBuilder::Place(amount.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, diameter * 0.405f), Vec2(150, 44));
  slot->TxtAmount = amount.GetHandle<engine::ui::Text>();
  return *slot;
}
