#pragma once
#include "game/framework/singleton_game.hpp"

/// The loading scene's manager: waits 2 s, then opens the game (Index 1) or the menu (Index 0).
class LoadingManager : public Toval::SingletonGame<LoadingManager> {
public:
  /// 0: the loading scene goes on to the menu; 1: to the game. Survives scene loads.
  static inline int Index = 0;
  /// Seconds the loading scene waits before opening its target.
  static constexpr double WaitSeconds = 2.0;

  static void LoadMenu();
  static void LoadGame();

  void Start() override;

private:
  engine::Routine LoadRoutine();
};
