/*
 * Maps each game type to its hooks in one shared table. The table is built on first use, so
 * registration also works during static initialisation.
 */
#include "game/data/game_modes.hpp"

std::map<CarEnum::GameType, ModeHooks>& GameModes::Table() {
  static std::map<CarEnum::GameType, ModeHooks> table;
  return table;
}

void GameModes::Register(CarEnum::GameType type, ModeHooks hooks) { Table()[type] = std::move(hooks); }

// The pointer leads into the table itself; do not keep it across Unregister, Clear or Restore.
const ModeHooks* GameModes::Find(CarEnum::GameType type) {
  auto it = Table().find(type);
  return it == Table().end() ? nullptr : &it->second;
}

void GameModes::Unregister(CarEnum::GameType type) { Table().erase(type); }
void GameModes::Clear() { Table().clear(); }
std::map<CarEnum::GameType, ModeHooks> GameModes::All() { return Table(); }
void GameModes::Restore(std::map<CarEnum::GameType, ModeHooks> modes) { Table() = std::move(modes); }
