#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class PopupBase;

/// Five free gifts a day: the first at once, each later one for a rewarded video once 300 s have
/// passed since the previous claim.
class PopupGift : public Toval::SingletonGame<PopupGift> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::GameObject> ButtonClaim;
  engine::Handle<engine::GameObject> VideoIcon;
  engine::Handle<engine::GameObject> PanelTimer;
  engine::Handle<engine::GameObject> PanelWait;
  engine::Handle<engine::ui::Text> TxtNumberFree;
  engine::Handle<engine::ui::Text> TxtTimer;
  engine::Handle<engine::ui::Text> TxtKey;
  engine::Handle<engine::ui::Text> TxtGold;
  engine::Handle<engine::ui::Text> TxtShield;

  /// Keys, gold and shields of gift 1 to 5 of a day.
  static constexpr int Keys[5] = {1, 2, 3, 4, 5};
  static constexpr int Golds[5] = {500, 1000, 1500, 2000, 2500};
  static constexpr int Shields[5] = {1, 2, 3, 4, 5};

  /// Refills the day's five gifts on the first menu visit of a day.
  void Start() override;
  /// Opens the popup on the next gift.
  void Show();
  /// Claims the first gift at once, a later one after a video once its wait is over.
  void OnClickClaim();
  /// Closes (animated).
  void Hide();
  /// Shows the next gift, its wait or that none is left.
  void Refresh();
  /// Seconds left before the next gift can be claimed.
  int SecondsRemaining() const { return _seconds; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupGift" under `canvas`.
  static PopupGift& Create(engine::GameObject* canvas);

private:
  void Claimable();
  void Claim();
  void ShowTimer();
  engine::Routine CountDown();
  int _seconds = 0;
  bool _claiming = false;
};
