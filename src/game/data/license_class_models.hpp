#pragma once
#include <string>
#include <vector>

/// One driver-licence class.
struct LicenseClassConfig {
  int Level = 0;             ///< class index
  std::string LicenseName;   ///< name shown on the licence card
  int GoldPercent = 0;       ///< bonus percentage shown on the card (display only)
};

/// The fixed table of driver-licence classes, "_" and A to U.
class LicenseClassModels {
public:
  /// The 22 classes in order.
  static const std::vector<LicenseClassConfig>& LicenseRankConfigs();
  /// The class the player holds for their License progress; nullptr above the table.
  static const LicenseClassConfig* GetLicenseRankByLevel();
  /// The class of that index; nullptr outside 0-21.
  static const LicenseClassConfig* GetLicenseRank(int level);
};
