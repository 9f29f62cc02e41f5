#pragma once
#include <functional>

#include "game/flow/level_design.hpp"
#include "game/framework/singleton_game.hpp"

/// The game scene's designer test switch; every value is off in a shipped build.
class TestingDesign : public Toval::SingletonGame<TestingDesign> {
public:
  bool IsTest = false;
  int MaxParkingLevel = 0;
  int MaxLicenseLevel = 0;
  int Gold = 0;
  ::LevelDesign LevelDesign;

  /// Overwrites the live player record's progress and gold (installed by the save store).
  static inline std::function<void(int parking, int license, int gold)> OverwritePlayer = [](int, int, int) {};

  void Awake() override;
  void Start() override;
};

/// A scene singleton with no members of its own; the controls hang under it.
class ControllerManager : public Toval::SingletonGame<ControllerManager> {};
