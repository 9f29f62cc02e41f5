#pragma once
#include <vector>

#include "game/data/kest_config.hpp"

/// The sale terms and defaults of one catalogue car (content/cars.json).
struct CarConfig {
  int Id = 0;               ///< car id, 0 to MaxNumberCar() - 1; also its model, slot and icon index
  int Gold = 0;             ///< price in gold; 0: not for sale with gold
  int LevelRequireAds = 0;  ///< ParkingMaxLevel from which a rewarded video may unlock it; 0: never
  float MirrorPitch = 0;    ///< default tilt of both side mirrors about their x axis, degrees
};

/// The car catalogue's sale terms and the player's garage; every garage change saves the root record.
class CarModels {
public:
  /// Number of cars in the catalogue.
  static int MaxNumberCar();
  /// The catalogue's cars in id order; empty until the car catalogue has been read.
  static const std::vector<CarConfig>& CarConfigs();
  /// Replaces the catalogue's cars (given in id order, ids from 0 without a gap); the catalogue
  /// reader calls it with every load.
  static void SetCatalogue(std::vector<CarConfig> cars);
  /// The live garage record.
  static CarData& GetCarData();
  /// The catalogue entry of that id; nullptr when there is none.
  static const CarConfig* GetCarConfig(int id);
  /// Whether the player owns the car.
  static bool IsBuy(int id);
  /// Adds the car to the garage and selects it; an owned car changes nothing.
  static void Buy(int id);
  /// Buy without the save, for a caller that saves once after several changes; false when owned.
  static bool AddToGarage(int id);
  /// Selects an owned car.
  static void Equip(int id);
  /// Marks the parking sensor as fitted (first start).
  static void ActiveSensor();
  /// Whether every catalogue car is owned.
  static bool IsFullCar();
  /// The car offered for a rewarded video after skipping that Parking level; nullptr for none.
  static const CarConfig* GetCarByRequireLevelAds(int level);
};
