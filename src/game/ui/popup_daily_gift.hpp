#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class DailyGiftSlot;
class PopupBase;

/// The ten-day daily-gift calendar; it opens by itself on the first menu visit of a day once the
/// first Parking level is passed.
class PopupDailyGift : public Toval::SingletonGame<PopupDailyGift> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The ten day cards in order.
  std::vector<engine::Handle<DailyGiftSlot>> Slots;

  /// Moves the calendar on and opens it on the first menu visit of a day.
  void Start() override;
  /// Opens the calendar with every day configured.
  void Show();
  /// Closes (animated).
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupDailyGift" under `canvas`.
  static PopupDailyGift& Create(engine::GameObject* canvas);
};
