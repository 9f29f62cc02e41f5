#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class PopupBase;

/// The loss popup of a taxi fare: the city run is over; the menu, or "reload" for the same fare.
class PpopupVodidLose : public Toval::SingletonGame<PpopupVodidLose> {
public:
  engine::Handle<::PopupBase> PopupBase;

  void Show();
  void OnClickMenu();
  /// Loads the city again at the same fare.
  void OnClickReload();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PpopupVodidLose" under `canvas`, wired to a new PpopupVodidLose.
  static PpopupVodidLose& Create(engine::GameObject* canvas);
};
