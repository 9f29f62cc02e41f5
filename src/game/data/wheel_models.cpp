/*
 * Supplies the lucky wheel's prize table, built once on the first call.
 */
#include "game/data/wheel_models.hpp"

const std::vector<WheelGoldConfig>& WheelModels::WheelConfigs() {
  using T = CarEnum::ItemType;
  // Index repeats the entry's position, so entry 5 is ten keys; keep both in step when editing.
  static const std::vector<WheelGoldConfig> table{{0, T::Gold, 500, "iap_1"},  {1, T::Key, 2, "n_keys"},
                                                  {2, T::Gold, 800, "iap_2"},  {3, T::Gold, 1000, "iap_1"},
                                                  {4, T::Gold, 2000, "iap_3"}, {5, T::Key, 10, "n_keys"},
                                                  {6, T::Gold, 4000, "iap_4"}, {7, T::Shield, 3, "car_shield"}};
  return table;
}
