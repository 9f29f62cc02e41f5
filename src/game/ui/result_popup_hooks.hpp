#pragma once
#include <functional>
#include <string>

#include "engine/per_engine.hpp"

/// What the level-result popups open in other screens (reward offers, settings, the system
/// browser), one set per running game. Each hook is installed by its screen; while one is unset
/// its step does nothing (the store page is logged instead of opened).
struct ResultPopupHooks : engine::PerEngine<ResultPopupHooks> {
  /// The popup that a Parking win on the rate level opens instead of the win popup (PopupRate.Show).
  std::function<void()> ShowRate;
  /// The free-car offer of the win popup (PopupFreeCar.Show; it opens only when this level has one).
  std::function<void()> ShowFreeCar;
  /// The unlock-car offer after skipping a level (PopupUnlockCarAds.Show with IsWatchAds set).
  std::function<void()> ShowUnlockCarAds;
  /// The settings popup over the pause popup (PopupSetting.Show).
  std::function<void()> ShowSetting;
  /// "next" on the Vodid win popup: the city's level manager picks the next fare (or opens the menu).
  std::function<void()> NextVodidFare;
  /// What a Bonus run collected: gold, keys and shields.
  struct BonusTotals {
    int Gold = 0;
    int Key = 0;
    int Shield = 0;
  };
  /// The totals of the Bonus run in the scene (BonusManager); unset or without a run: nothing.
  std::function<BonusTotals()> BonusCollected;
  /// Opens an http(s) address in the system browser.
  std::function<void(const std::string& url)> OpenUrl;

  /// Opens the game's store page (build setting "store.StorePage") when it is an http(s) address.
  static void OpenStorePage();
};
