#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

class AdsButtonCheck;
class PopupBase;

/// The loss popup of a Parking level: menu, replay (shown 3 s after opening) and skipping the level
/// for a rewarded video.
class PopupParkingLose : public Toval::SingletonGame<PopupParkingLose> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::GameObject> ButtonReplay;
  /// Greys the skip button out while no video is ready.
  engine::Handle<AdsButtonCheck> ButtonCheckNext;
  /// Seconds after opening until the replay button shows.
  static constexpr double ReplayDelay = 3.0;

  void Show();
  void OnClickMenu();
  void OnClickReload();
  /// Skips the lost level for a rewarded video.
  void OnClickNext();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupParkingLose" under `canvas`, wired to a new PopupParkingLose.
  static PopupParkingLose& Create(engine::GameObject* canvas);

private:
  engine::Routine ShowReplayLater();
  void Skip();
};
