/*
 * Maps each game type to its win and lose popups, so the code that ends a run needs no knowledge
 * of them; a missing entry or empty function only logs a line.
 */
#include "game/flow/result_popups.hpp"

#include "engine/log.hpp"

std::map<CarEnum::GameType, ResultPopup>& ResultPopups::Table() {
  static std::map<CarEnum::GameType, ResultPopup> table;
  return table;
}

// Registering a type again replaces both of its functions, including with empty ones.
void ResultPopups::Register(CarEnum::GameType type, std::function<void()> win, std::function<void()> lose) {
  Table()[type] = ResultPopup{std::move(win), std::move(lose)};
}

void ResultPopups::ShowWin(CarEnum::GameType type) {
  auto it = Table().find(type);
  if (it != Table().end() && it->second.Win)
    it->second.Win();
  else
    engine::Log::Info(std::string("GameManager: no win popup for ") + CarEnum::Name(type));
}

void ResultPopups::ShowLose(CarEnum::GameType type) {
  auto it = Table().find(type);
  if (it != Table().end() && it->second.Lose)
    it->second.Lose();
  else
    engine::Log::Info(std::string("GameManager: no lose popup for ") + CarEnum::Name(type));
}

// ShowRate is held outside the table and has to be reset separately.
void ResultPopups::Clear() {
  Table().clear();
  ShowRate = nullptr;
}
