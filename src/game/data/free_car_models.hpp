#pragma once
#include <vector>

/// One free-car offer: a car shown after the win of one Parking level.
struct FreeCarConfig {
  int CarId = 0;
  int LevelShow = 0;  ///< the Parking level after whose win the offer is shown
};

/// The fixed free-car offers.
class FreeCarModels {
public:
  /// The offers in order.
  static const std::vector<FreeCarConfig>& DataList();
  /// The offer of that level whose car is not owned yet; nullptr for none.
  static const FreeCarConfig* GetCar(int level);
};
