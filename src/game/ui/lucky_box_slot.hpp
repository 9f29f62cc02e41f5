#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween.hpp"
#include "game/data/lucky_box_models.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One card of the lucky box: dealt face down, turned over in a flip when picked.
class LuckyBoxSlot : public Toval::ComponentBase {
public:
  /// The prize's picture on the turned-over face.
  engine::Handle<engine::ui::Image> Icon;
  /// The turned-over face (hidden while the card lies face down).
  engine::Handle<engine::GameObject> CardLat;
  engine::Handle<engine::ui::Text> TxtAmount;
  /// Seconds of the flip.
  static constexpr float FlipTime = 0.36f;

  /// Lays the card face down holding `card`.
  void Configure(const LuckyConfig& card);
  /// A tap: the lucky box decides whether a pick is left.
  void OnClickFlip();
  /// Turns the card over (squeezed to its edge and opened on the other side).
  void Flip();
  /// Whether the card shows its prize.
  bool IsTurned() const { return _turned; }
  const LuckyConfig& Card() const { return _card; }
  bool WantsUpdate() const override { return false; }

  /// Builds the card "Slot_<index>" under `parent`, `size` canvas units.
  static LuckyBoxSlot& Create(engine::GameObject* parent, int index, engine::Vec2 size);

private:
  LuckyConfig _card;
  bool _turned = false;
  engine::Tween _flip;
};
