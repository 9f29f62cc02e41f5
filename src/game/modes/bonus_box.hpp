#pragma once
#include "engine/random.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

/// A gift box of a Bonus course: the car driving into it collects it (gold in 71 of 100 boxes,
/// otherwise its shields), hides it and sets off a firework.
class BonusBox : public Toval::ComponentBase {
public:
  /// Authored amounts; the pick-up uses only Shield.
  int Gold = 0;
  int Key = 0;
  int Shield = 1;
  /// The pick-up draws r in 0..99: gold when r is at most this (71 chances in 100).
  static constexpr int GoldChanceMax = 70;
  /// Gold of a gold box, drawn from MinGold to MaxGold inclusive.
  static constexpr int MinGold = 100;
  static constexpr int MaxGold = 999;
  /// Name of the pooled effect spawned where a box is collected.
  static constexpr const char* Firework = "FireworkYellow";

  /// What one pick-up pays.
  struct Pick {
    int Value = 0;
    CarEnum::ItemType Type = CarEnum::ItemType::Gold;
  };
  /// The pick-up's draw: gold of MinGold..MaxGold in 71 of 100, otherwise `shield` shields.
  static Pick Draw(engine::Random& random, int shield);

  /// Collected in this run.
  bool IsTaken() const { return _taken; }

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

private:
  bool _taken = false;
};
