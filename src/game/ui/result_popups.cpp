/*
 * Keeps a win and a lose callback per game type and runs the one asked for; a type without that
 * callback gets a log line instead.
 */
#include "game/ui/result_popups.hpp"

#include "engine/log.hpp"

std::map<CarEnum::GameType, ResultPopup>& ResultPopups::Table() { return Get()._table; }

void ResultPopups::Register(CarEnum::GameType type, std::function<void()> win, std::function<void()> lose) {
  Table()[type] = ResultPopup{std::move(win), std::move(lose)};
}

namespace {
// `which` selects the member, so one lookup serves win and lose. find leaves the table alone,
// where operator[] would add an empty entry.
void Open(CarEnum::GameType type, std::function<void()> ResultPopup::*which, const char* what) {
  auto& table = ResultPopups::Table();
  auto it = table.find(type);
  if (it != table.end() && it->second.*which)
    (it->second.*which)();
  else
    engine::Log::Info(std::string("GameManager: no ") + what + " popup for " + CarEnum::Name(type));
}
}  // namespace

void ResultPopups::ShowWin(CarEnum::GameType type) { Open(type, &ResultPopup::Win, "win"); }
void ResultPopups::ShowLose(CarEnum::GameType type) { Open(type, &ResultPopup::Lose, "lose"); }
