/*
 * Matches a Parking level to its fixed car offer and withholds it once the car is owned. Level 14,
 * for example, finds car 9. The result points into a table that lives as long as the process, so
 * callers need not free it.
 */
#include "game/data/free_car_models.hpp"

#include "game/data/car_models.hpp"

const std::vector<FreeCarConfig>& FreeCarModels::DataList() {
  static const std::vector<FreeCarConfig> table{{19, 3},  {18, 4},  {17, 5},  {16, 6},  {15, 7},
                                                {14, 8},  {13, 9},  {12, 10}, {11, 11}, {10, 12},
                                                {9, 14},  {8, 16},  {7, 18},  {6, 20},  {5, 22}};
  return table;
}

const FreeCarConfig* FreeCarModels::GetCar(int level) {
  for (const auto& offer : DataList())
    if (offer.LevelShow == level && !CarModels::IsBuy(offer.CarId)) return &offer;
  return nullptr;
}
