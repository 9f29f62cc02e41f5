/*
 * Writes the caption if there is one and returns the button for chained calls.
 */
#include "game/ui/button_purchase_ui.hpp"

#include "engine/ui/text.hpp"

ButtonPurchaseUI& ButtonPurchaseUI::Show(int gold) { return Show(std::to_string(gold)); }

ButtonPurchaseUI& ButtonPurchaseUI::Show(const std::string& val) {
  if (TxtGold) TxtGold->text = val;
  return *this;
}
