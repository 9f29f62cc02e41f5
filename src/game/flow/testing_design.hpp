#pragma once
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

  void Awake() override;
  void Start() override;
};

/// A scene singleton with no members of its own; the controls hang under it.
class ControllerManager : public Toval::SingletonGame<ControllerManager> {};
