#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/singleton_game.hpp"

class BonusBox;

/// Runs a Bonus course: the gift boxes collected so far and what they paid; the run is won after
/// the last box. Lives on the level object; its values come from the level file.
class BonusManager : public Toval::SingletonGame<BonusManager> {
public:
  /// World position of the car at the start, metres.
  engine::Vec3 CarPosition{0.0f};
  /// Euler angles of the car at the start, degrees (z, then x, then y).
  engine::Vec3 CarRotation{0.0f};
  /// Gear the gear box engages 0.5 s after the engine starts (D or R).
  CarEnum::CurrentGear GearTutorial = CarEnum::CurrentGear::D;
  /// Hint shown when the run starts; none when empty.
  std::string Message;
  /// The course is driven at night.
  bool IsNight = false;
  /// Every box of the course, filled by Init.
  std::vector<engine::Handle<BonusBox>> BonusBoxList;
  /// Collected so far in this run.
  int TotalGold = 0;
  int TotalKey = 0;
  int TotalShield = 0;

  /// Level build: collects every box of the scene; nothing collected yet.
  void Init();
  /// Start of the run: traffic, lights, enemy cars and platforms start; the hint shows.
  void StartBonus();
  /// Adds a pick-up of `val` of `type` (gold, keys or shields; others add nothing) and wins the
  /// run after the last box.
  void CheckBonusGiftRemain(int val, CarEnum::ItemType type);
  /// Boxes collected so far.
  int Index() const { return _index; }
  /// Boxes of the course.
  int BoxCount() const { return static_cast<int>(BonusBoxList.size()); }
  /// Called whenever a pick-up changed the totals (the HUD follows).
  std::function<void()> Collected;

  bool WantsUpdate() const override { return false; }

private:
  int _index = 0;
};
