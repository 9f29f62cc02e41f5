#pragma once

/// The ids of reward requests: stored with the request, handed back to its callback and reported in "WatchAds".
struct AdsRewardID {
  static constexpr int X2Gold = 1;            ///< reward popup, doubling a gold reward
  static constexpr int X2Shield = 2;          ///< reward popup, doubling a shield reward
  static constexpr int LuckyWheel = 3;        ///< lucky wheel, video spin
  static constexpr int X3WinGold = 4;         ///< parking win popup, triple gold
  static constexpr int LuckyBox = 5;          ///< lucky box, two more boxes
  static constexpr int Revive = 6;            ///< revive popup
  static constexpr int X2WinLicenseGold = 7;  ///< licence win popup, double gold
  static constexpr int OutOfTime = 8;         ///< out-of-time popup, more time
  static constexpr int SurpriseBox = 9;       ///< surprise box
  static constexpr int FreeKey = 10;          ///< free key popup
  static constexpr int BonusX2Gold = 11;      ///< bonus win popup, double gold
  static constexpr int BonusReplay = 12;      ///< bonus win popup, replay
  static constexpr int X2Key = 13;            ///< reward popup, doubling a key reward
  static constexpr int FreeGift = 14;         ///< free gift popup
  static constexpr int BuyCar = 15;           ///< car panel of the menu, watch to unlock
  static constexpr int UnlockNow = 16;        ///< free car popup and unlock-car popup
  static constexpr int X3GoldVodid = 17;      ///< taxi win popup, triple gold
  static constexpr int Next = 18;             ///< parking lose popup, skip to the next level
};
