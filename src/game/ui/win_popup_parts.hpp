#pragma once
#include <functional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"

struct PopupLayout;

/// What the level-win popups share: the level line, the gold with its coin burst, the ×3 video
/// button, the countdown and the menu, replay and next buttons (Body: TxtLevel, IconGold, TxtGold,
/// Coin, ButtonX2; Buttons: TxtTime, ButtonPrev/ButtonMenu, ButtonPrev/ButtonReplay, ButtonNext).
struct WinPopupParts {
  engine::ui::Text* TxtLevel = nullptr;
  engine::ui::Text* TxtGold = nullptr;
  engine::ui::Text* TxtTime = nullptr;
  /// The coin burst, hidden until BurstCoins.
  engine::GameObject* Coin = nullptr;
  AdsButtonCheck* CheckX2 = nullptr;
  /// The menu and replay buttons.
  engine::GameObject* ButtonPrev = nullptr;
  engine::ui::Button* ButtonNext = nullptr;

  /// Builds the parts into `p`; the level line starts as `levelText`.
  static WinPopupParts Build(PopupLayout& p, const std::string& levelText, std::function<void()> onX3,
                             std::function<void()> onMenu, std::function<void()> onReplay, std::function<void()> onNext);
  /// A round button's name under it (the icon alone does not say what it does).
  static void Caption(engine::ui::Button& button, const char* text);
  /// Hands the parts to a win popup's fields of the same names.
  template <typename Popup>
  void Wire(Popup& popup) const {
    popup.TxtGold = TxtGold->template GetHandle<engine::ui::Text>();
    popup.TxtTime = TxtTime->template GetHandle<engine::ui::Text>();
    popup.TxtLevel = TxtLevel->template GetHandle<engine::ui::Text>();
    popup.ButtonX2 = CheckX2->gameObject().GetHandle();
    popup.ButtonNext = ButtonNext->gameObject().GetHandle();
    popup.ButtonPrev = ButtonPrev->GetHandle();
    popup.ButtonCheckX2 = CheckX2->template GetHandle<AdsButtonCheck>();
    popup.Coin = Coin->GetHandle();
  }
  /// Shows the coin burst with a pop (also in a paused game).
  static void BurstCoins(engine::GameObject* coin);
};
