#pragma once
#include <functional>

#include "engine/game_object.hpp"
#include "engine/tween/tween.hpp"
#include "game/ui/boot_hooks.hpp"
#include "game/framework/singleton_game.hpp"

/// The splash scene: runs the save store's start sequence, fills the progress bar over the
/// app-open ad's waiting time, then opens the menu.
class SplashManager : public Toval::SingletonGame<SplashManager> {
public:
  /// The bar's fill, scaled horizontally by the fill ratio.
  engine::GameObject* Bar = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The app-open ad's status handler.
  void OnOpenAdsStatus(OpenAdsStatus status);
  float Ratio() const { return _ratio; }
  bool IsLoadScene() const { return _isLoadScene; }

private:
  engine::Routine SplashRoutine();
  engine::Routine MenuLoadRoutine();
  void OnFillComplete();

  float _ratio = 0;
  engine::Tween _tween;
  bool _isLoadScene = false;
  std::function<void()> _unsubscribe;
};
