#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;

/// The win popup of a taxi fare: pays the fare's gold, records the fare as passed, offers the ×3
/// video, and after a 3 s countdown "next" (the next fare in the same city), the menu and replay.
class PopupVodidWin : public Toval::SingletonGame<PopupVodidWin> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::ui::Text> TxtGold;
  /// The countdown's seconds.
  engine::Handle<engine::ui::Text> TxtTime;
  engine::Handle<engine::ui::Text> TxtLevel;
  /// The ×3 video button.
  engine::Handle<engine::GameObject> ButtonX2;
  engine::Handle<engine::GameObject> ButtonNext;
  /// The menu and replay buttons.
  engine::Handle<engine::GameObject> ButtonPrev;
  engine::Handle<AdsButtonCheck> ButtonCheckX2;
  /// The coin burst shown with the countdown's first tick and after the ×3 reward.
  engine::Handle<engine::GameObject> Coin;

  /// Opens the popup, pays the current fare's gold and records the fare as passed.
  void Show();
  /// The gold paid on opening.
  int TotalGold() const { return _totalGold; }

  void OnClickX3();
  /// Closes the popup and drives on in the same city to the next fare.
  void OnClickNext();
  void OnClickMenu();
  /// Back to the menu without advancing the fare.
  void OnClickReplay();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupVodidWin" under `canvas`, wired to a new PopupVodidWin.
  static PopupVodidWin& Create(engine::GameObject* canvas);

private:
  engine::Routine CountDown();
  int _totalGold = 0;
  int _maxTime = 3;
  bool _x3Paid = false;
};
