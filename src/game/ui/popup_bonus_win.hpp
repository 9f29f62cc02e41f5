#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;

/// The win popup of a Bonus course: pays the gold, keys and shields the run collected, records the
/// Parking level's bonus as taken the first time, offers the ×2 gold and replay videos, and "next"
/// goes on with the Parking levels.
class PopupBonusWin : public Toval::SingletonGame<PopupBonusWin> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// "+1,234"
  engine::Handle<engine::ui::Text> TxtTotalGold;
  /// "+2"
  engine::Handle<engine::ui::Text> TxtTotalShield;
  engine::Handle<AdsButtonCheck> ButtonX2Gold;
  engine::Handle<AdsButtonCheck> ButtonReplay;

  /// Opens the popup and pays what the run collected (once, however often it is asked).
  void Show();
  /// The gold paid on opening.
  int TotalGold() const { return _totalGold; }

  /// Video: the gold once more.
  void OnClickX2Gold();
  /// On to the newest Parking level.
  void OnClickNext();
  /// Video: the Bonus course again.
  void OnClickReplay();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupBonusWin" under `canvas`, wired to a new PopupBonusWin.
  static PopupBonusWin& Create(engine::GameObject* canvas);

private:
  int _totalGold = 0;
  bool _paid = false;
  bool _x2Paid = false;
};
