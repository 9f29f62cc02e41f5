#pragma once

/// Which reward a Parking win offers before its win popup: the surprise box on the levels of its
/// schedule (10, 20, … 160, once each), the lucky box on the first win of levels ending in 2 (once
/// each), the free keys on the first win of levels ending in 6. The offer hands over to the win
/// popup when it closes.
class WinRewardOffers {
public:
  enum class Offer { None, SurpriseBox, LuckyBox, FreeKey };

  /// The offer due after winning Parking `level` with `maxLevel` the highest unlocked before it.
  static Offer Due(int level, int maxLevel);
  /// Opens the offer due for the current Parking level; false when none is (the win popup then
  /// opens at once).
  static bool ShowBeforeWin();
};
