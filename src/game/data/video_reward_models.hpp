#pragma once
#include <vector>

/// Surprise boxes of particular Parking and License levels; taking one saves the root record.
class VideoRewardModels {
public:
  /// Parking levels with a surprise box: 10, 20, ... 160.
  static const std::vector<int>& SurpriseLevels();
  /// License levels with a surprise box: 5, 10, 15.
  static const std::vector<int>& SurpriseLicenseLevels();
  /// Whether the current Parking level has a box not yet taken.
  static bool IsSurpriseBox();
  /// Records the current Parking level's box as taken and saves.
  static void SaveSurpriseBox();
  /// Whether the current License level has a box not yet taken.
  static bool IsSurpriseBoxLicense();
  /// Records the current License level's box as taken and saves.
  static void SaveSurpriseBoxLicense();
};
