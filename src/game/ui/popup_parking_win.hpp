#pragma once
#include <array>

#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Image;
class Text;
}
class AdsButtonCheck;
class PopupBase;

/// The win popup of a Parking level: pays the level's gold, records the level as passed, offers the
/// ×3 video, and after a 3 s countdown the next, menu, replay and favourite buttons.
class PopupParkingWin : public Toval::SingletonGame<PopupParkingWin> {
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
  engine::Handle<engine::GameObject> ButtonFavorite;
  engine::Handle<AdsButtonCheck> ButtonCheckX2;
  /// The coin burst shown with the countdown's first tick and after the ×3 reward.
  engine::Handle<engine::GameObject> Coin;
  /// The three stars under the level's name.
  std::array<engine::Handle<engine::ui::Image>, 3> StarImages;

  /// Gold of a first win per level number.
  static constexpr int GoldPerLevel = 1000;
  /// Share of it paid when the level had been passed before.
  static constexpr double ReplayShare = 0.3;
  /// Gold a win of `level` pays when the player's highest unlocked level is `maxLevel`.
  static int WinGold(int level, int maxLevel);
  /// Stores the level after `levelWon` and loads what comes next: a due bonus level, the menu
  /// after the last level (Parking completed), else the next level.
  static void LoadNextParking(int levelWon);

  /// Opens the popup and pays the current level's gold.
  void Show();
  /// Lights the first `stars` of the three stars.
  void ShowStars(int stars);
  /// The gold paid on opening.
  int TotalGold() const { return _totalGold; }
  /// Seconds left of the countdown.
  int TimeLeft() const { return _maxTime; }

  void OnClickX3();
  void OnClickNext();
  void OnClickMenu();
  void OnClickReplay();
  void OnClickFavorite();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupParkingWin" under `canvas`, wired to a new PopupParkingWin.
  static PopupParkingWin& Create(engine::GameObject* canvas);

private:
  engine::Routine CountDown();
  void PlayCoin();
  int _totalGold = 0;
  int _maxTime = 3;
  bool _x3Paid = false;
};
