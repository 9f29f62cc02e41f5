#pragma once
#include <functional>
#include <map>

#include "game/data/car_enum.hpp"

/// The result popups of each game type, opened by GameManager's Win and Lose after their delay.
struct ResultPopup {
  /// Opens the win popup (PopupParkingWin.Show and the like).
  std::function<void()> Win;
  /// Opens the lose popup.
  std::function<void()> Lose;
};

/// Registry of the result popups by game type, filled by the popups at start-up.
class ResultPopups {
public:
  /// Registers (or replaces) the popups of a game type.
  static void Register(CarEnum::GameType type, std::function<void()> win, std::function<void()> lose);
  /// The popup that a Parking win on the rate level opens instead of the win popup (PopupRate.Show).
  static inline std::function<void()> ShowRate;
  /// Opens the win popup of a type (nothing when none is registered).
  static void ShowWin(CarEnum::GameType type);
  /// Opens the lose popup of a type.
  static void ShowLose(CarEnum::GameType type);
  static void Clear();
  /// The registered popups.
  static std::map<CarEnum::GameType, ResultPopup>& Table();
};
