#include "game/data/car_models.hpp"

#include <algorithm>

#include "game/data/kest_save.hpp"

const std::vector<CarConfig>& CarModels::CarConfigs() {
  static const std::vector<CarConfig> table = [] {
    std::vector<CarConfig> out{{0, 0, 0}, {1, 12000, 1}};
    for (int id = 2; id < MaxNumberCar; ++id) out.push_back({id, 60000 + 75000 * (id - 2), 1});
    return out;
  }();
  return table;
}

CarData& CarModels::GetCarData() { return *KestSave::Root().CarData; }

const CarConfig* CarModels::GetCarConfig(int id) {
  for (const auto& c : CarConfigs())
    if (c.Id == id) return &c;
  return nullptr;
}

bool CarModels::IsBuy(int id) {
  const auto& cars = *GetCarData().Cars;
  return std::find(cars.begin(), cars.end(), id) != cars.end();
}

void CarModels::Buy(int id) {
  if (IsBuy(id)) return;
  CarData& data = GetCarData();
  data.CarActive = id;
  data.Cars->push_back(id);
  KestSave::SaveKestConfig();
}

void CarModels::Equip(int id) {
  GetCarData().CarActive = id;
  KestSave::SaveKestConfig();
}

void CarModels::ActiveSensor() {
  GetCarData().SensorActive = true;
  KestSave::SaveKestConfig();
}

bool CarModels::IsFullCar() { return static_cast<int>(GetCarData().Cars->size()) == MaxNumberCar; }

// The catalogue opens every car from level 1 on, so "the car whose level equals this one" would
// offer one car after level 1 and none ever after. Instead a skipped level offers the cheapest
// car that the catalogue opens by then (LevelRequireAds <= level), that is sold for gold (the free
// car 0 is never an offer) and that the player does not own yet; none once all are owned. The
// answer depends only on the level and the garage, so it is the same every time it is asked,
// there is at most one, and the player is never offered a car they already have.
const CarConfig* CarModels::GetCarByRequireLevelAds(int level) {
  const CarConfig* best = nullptr;
  for (const auto& c : CarConfigs()) {
    if (c.LevelRequireAds < 1 || c.LevelRequireAds > level || c.Gold <= 0 || IsBuy(c.Id)) continue;
    if (!best || c.Gold < best->Gold) best = &c;
  }
  return best;
}
