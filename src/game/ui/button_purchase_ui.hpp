#pragma once
#include <string>

#include "engine/handle.hpp"
#include "game/ui/button_action_ui.hpp"

namespace engine::ui {
class Text;
}

/// A press-to-act button showing a price or a text.
class ButtonPurchaseUI : public ButtonActionUI {
public:
  /// The caption.
  engine::Handle<engine::ui::Text> TxtGold;

  /// Shows `gold` as a plain number.
  ButtonPurchaseUI& Show(int gold);
  /// Shows `val`.
  ButtonPurchaseUI& Show(const std::string& val);
};
