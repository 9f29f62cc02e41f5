#pragma once
#include <functional>
#include <string>

/// What the level-result popups open in other screens (reward offers, settings, the system
/// browser). Each hook is installed by its screen; while one is unset its step does nothing
/// (the store page is logged instead of opened).
struct ResultPopupHooks {
  /// The free-car offer of the win popup (PopupFreeCar.Show; it opens only when this level has one).
  static inline std::function<void()> ShowFreeCar;
  /// The unlock-car offer after skipping a level (PopupUnlockCarAds.Show with IsWatchAds set).
  static inline std::function<void()> ShowUnlockCarAds;
  /// The settings popup over the pause popup (PopupSetting.Show).
  static inline std::function<void()> ShowSetting;
  /// Opens an http(s) address in the system browser.
  static inline std::function<void(const std::string& url)> OpenUrl;

  /// Opens the game's store page (build setting "store.StorePage") when it is an http(s) address.
  static void OpenStorePage();
  /// Puts every hook back to unset.
  static void Reset();
};
