#pragma once
#include <functional>
#include <map>

#include "engine/per_engine.hpp"
#include "game/data/car_enum.hpp"

/// The result popups of each game type, opened by GameManager's Win and Lose after their delay.
struct ResultPopup {
  /// Opens the win popup (PopupParkingWin.Show and the like).
  std::function<void()> Win;
  /// Opens the lose popup.
  std::function<void()> Lose;
};

/// The result popups by game type, one registry per running game, filled as the game scene
/// builds its popups.
class ResultPopups : public engine::PerEngine<ResultPopups> {
public:
  /// Registers (or replaces) the popups of a game type.
  static void Register(CarEnum::GameType type, std::function<void()> win, std::function<void()> lose);
  /// Opens the win popup of a type (nothing when none is registered).
  static void ShowWin(CarEnum::GameType type);
  /// Opens the lose popup of a type.
  static void ShowLose(CarEnum::GameType type);
  /// The registered popups.
  static std::map<CarEnum::GameType, ResultPopup>& Table();

private:
  std::map<CarEnum::GameType, ResultPopup> _table;
};
