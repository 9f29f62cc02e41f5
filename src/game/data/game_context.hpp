#pragma once
#include "game/data/car_enum.hpp"

/// What the game scene is to start: the game type and level keys; lives for the whole process.
class GameContext {
public:
  /// True from the splash's first activation until the splash ends.
  static inline bool IsSplashScreen = false;
  /// Game type of the level the game scene starts or runs.
  static inline CarEnum::GameType GameType = CarEnum::GameType::Parking;
  /// Game type whose last level was completed in this process (None until then; never reset).
  static inline CarEnum::GameType FullModeType = CarEnum::GameType::None;

  static void SetCurrentParking(int level);
  static void SetCurrentLicense(int level);
  static void SetCurrentVodid(int level);
  static int GetCurrentParking();
  static int GetCurrentLicense();
  static int GetCurrentVodid();

  static bool IsParkingMode() { return GameType == CarEnum::GameType::Parking; }
  static bool IsLicenseMode() { return GameType == CarEnum::GameType::License; }
  static bool IsVodid() { return GameType == CarEnum::GameType::Vodid; }
  static bool IsBonusMode() { return GameType == CarEnum::GameType::Bonus; }
  static bool IsMenuScene();
  static bool IsGameScene();

  /// Back to the values of a fresh process (tests and the automation's boot step).
  static void Reset();
};
