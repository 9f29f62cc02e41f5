#pragma once
#include "game/framework/singleton_game.hpp"

/// The menu scene's controller: starts the menu music, answers the device back key (Escape) with
/// the exit dialog, and holds one handler per main-menu button.
class MenuManager : public Toval::SingletonGame<MenuManager> {
public:
  void Start() override;
  void Update() override;

  /// The car panel.
  void OnClickCar();
  void OnClickSetting();
  void OnClickWheel();
  void OnClickRank();
  void OnClickGift();
  /// The level selection screen.
  void OnClickPlay();
  void OnClickFavorite();
  /// Sharing is not offered: nothing happens.
  void OnClickShare() {}
  /// The device back key: asks whether to quit the game.
  void OnBackKey();
};
