#pragma once
#include <vector>

#include "game/data/kest_config.hpp"

/// One car of the catalogue.
struct CarConfig {
  int Id = 0;               ///< car id 0-19, also its model, slot and icon index
  int Gold = 0;             ///< price in gold; 0: not for sale with gold
  int LevelRequireAds = 0;  ///< ParkingMaxLevel from which a rewarded video may unlock it
};

/// The car catalogue and the player's garage; every change saves the root record.
class CarModels {
public:
  /// Number of cars in the game.
  static constexpr int MaxNumberCar = 20;

  /// The 20 cars in id order.
  static const std::vector<CarConfig>& CarConfigs();
  /// The live garage record.
  static CarData& GetCarData();
  /// The catalogue entry of that id; nullptr when there is none.
  static const CarConfig* GetCarConfig(int id);
  /// Whether the player owns the car.
  static bool IsBuy(int id);
  /// Adds the car to the garage and selects it; an owned car changes nothing.
  static void Buy(int id);
  /// Selects an owned car.
  static void Equip(int id);
  /// Marks the parking sensor as fitted (first start).
  static void ActiveSensor();
  /// Whether every car is owned.
  static bool IsFullCar();
  /// The car offered for a rewarded video after skipping that Parking level; nullptr for none.
  static const CarConfig* GetCarByRequireLevelAds(int level);
};
