#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;

/// The win popup of a License test: pays level × 1000 gold, records the course as passed, shows
/// the licence class the player now holds and then the test's score and time, offers the ×2 video.
class PopupLicenseWin : public Toval::SingletonGame<PopupLicenseWin> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::ui::Text> TxtGold;
  engine::Handle<engine::ui::Text> TxtLevel;
  /// The ×2 video button.
  engine::Handle<engine::GameObject> ButtonX2;
  engine::Handle<AdsButtonCheck> ButtonCheckX2;
  /// "LICENSE PASSED" with the class name.
  engine::Handle<engine::GameObject> PanelPassed;
  engine::Handle<engine::ui::Text> TxtClass;
  /// The test's score and time left, shown after the class.
  engine::Handle<engine::GameObject> PanelStats;
  engine::Handle<engine::ui::Text> TxtStats;

  /// Gold of a win per course number (replays pay the same).
  static constexpr int GoldPerLevel = 1000;
  /// Seconds from the popup to the rank-up sound, and to the stats.
  static constexpr double RankUpDelay = 0.29;
  static constexpr double StatsDelay = 2.2;

  /// Opens the popup, pays the course's gold and records it as passed.
  void Show();
  /// The gold paid on opening.
  int TotalGold() const { return _totalGold; }

  void OnClickX2();
  void OnClickNext();
  void OnClickMenu();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupLicenseWin" under `canvas`, wired to a new PopupLicenseWin.
  static PopupLicenseWin& Create(engine::GameObject* canvas);

private:
  engine::Routine Sequence();
  int _totalGold = 0;
  bool _x2Paid = false;
};
