#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

class MusicPlayerUI;
class PopupBase;

/// The pause popup of a level: freezes game time (time scale 0) until resumed, replayed or left.
class PopupPause : public Toval::SingletonGame<PopupPause> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The music player widget.
  engine::Handle<MusicPlayerUI> MusicUi;
  /// The settings button, shown only while the settings popup is installed.
  engine::Handle<engine::GameObject> ButtonSetting;

  /// Opens and stops the level: every timed routine, tween and physics step counted in game time.
  void Show();
  void OnClickResume();
  void OnClickReplay();
  void OnClickSetting();
  void OnClickMenu();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupPause" under `canvas`, wired to a new PopupPause.
  static PopupPause& Create(engine::GameObject* canvas);
};
