#include "game/data/car_models.hpp"

#include <algorithm>
#include <utility>

#include "game/data/kest_save.hpp"

namespace {
std::vector<CarConfig>& Catalogue() {
  static std::vector<CarConfig> cars;
  return cars;
}
}  // namespace

int CarModels::MaxNumberCar() { return static_cast<int>(Catalogue().size()); }

const std::vector<CarConfig>& CarModels::CarConfigs() { return Catalogue(); }

void CarModels::SetCatalogue(std::vector<CarConfig> cars) { Catalogue() = std::move(cars); }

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
  if (AddToGarage(id)) KestSave::SaveKestConfig();
}

bool CarModels::AddToGarage(int id) {
  if (IsBuy(id)) return false;
  CarData& data = GetCarData();
  data.CarActive = id;
  data.Cars->push_back(id);
  return true;
}

void CarModels::Equip(int id) {
  GetCarData().CarActive = id;
  KestSave::SaveKestConfig();
}

void CarModels::ActiveSensor() {
  GetCarData().SensorActive = true;
  KestSave::SaveKestConfig();
}

bool CarModels::IsFullCar() {
  const auto& cars = CarConfigs();
  return std::all_of(cars.begin(), cars.end(), [](const CarConfig& c) { return IsBuy(c.Id); });
}

// The shipped catalogue opens every car from level 1 on, so "the car whose level equals this one" would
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
