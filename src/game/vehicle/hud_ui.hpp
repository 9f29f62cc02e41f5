#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// The two roots of the in-level interface, and the pause button (key Escape).
class HudUI : public Toval::SingletonGame<HudUI> {
public:
  /// The driving interface.
  engine::Handle<engine::GameObject> SafeArea;
  /// The controls root of a Vodid run.
  engine::Handle<engine::GameObject> CanvasController;

  void ShowSafeArea();
  void HideSafeArea();
  void ShowCanvasController();
  void HideCanvasController();
  /// The pause button's handler.
  void OnClickPause();

  /// Hands the pad and the arrow keys to driving while the driving interface is up.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
};
