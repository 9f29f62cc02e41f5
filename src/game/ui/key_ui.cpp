/*
 * Changes the key balance through PlayerModels and copies the stored result to the label.
 */
#include "game/ui/key_ui.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "game/data/player_models.hpp"

void KeyUI::Start() { Refresh(); }

void KeyUI::UpdateKey(int delta) {
  PlayerModels::SetKey(delta);
  Refresh();
}

void KeyUI::Refresh() {
  if (TxtKey) TxtKey->text = std::to_string(PlayerModels::GetPlayerData().Key);
}
