#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/data/daily_gift_models.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One day of the daily-gift calendar: claimed (ticked), today's (claimable) or locked.
class DailyGiftSlot : public Toval::ComponentBase {
public:
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::ui::Text> TxtTitle;
  engine::Handle<engine::ui::Image> Icon;
  engine::Handle<engine::GameObject> ButtonClaim;
  engine::Handle<engine::GameObject> TickIcon;
  engine::Handle<engine::GameObject> LockIcon;
  engine::Handle<engine::GameObject> PanelClaimSprite;
  /// The glow behind today's card.
  engine::Handle<engine::GameObject> Glow;

  /// Shows `config` as claimed, today's or locked.
  void Configure(const DailyGiftConfig& config);
  /// Pays today's gift, records it and closes the calendar.
  void OnClickClaim();
  /// The day shown.
  const DailyGiftConfig& Config() const { return _config; }
  bool WantsUpdate() const override { return false; }

  /// Builds the card "Slot_<day>" under `parent`, `size` canvas units.
  static DailyGiftSlot& Create(engine::GameObject* parent, int day, engine::Vec2 size);

private:
  DailyGiftConfig _config;
};
