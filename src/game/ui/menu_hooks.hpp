#pragma once
#include <functional>
#include <string>

/// Seams between the menu and what other subsystems will provide. While a hook is unset the menu
/// logs one line for a screen not built yet, shows no ad and sends no report, and no rewarded
/// video is ever available.
struct MenuHooks {
  /// The stand-in of QuitApplication: logs the request.
  static void LogQuitRequest();
  /// Ends the process (the app installs it once; Reset leaves it alone).
  static inline std::function<void()> QuitApplication = &MenuHooks::LogQuitRequest;
  /// The settings popup.
  static inline std::function<void()> OpenSetting;
  /// The lucky wheel.
  static inline std::function<void()> OpenWheel;
  /// The ranking popup.
  static inline std::function<void()> OpenRank;
  /// The free-gift popup.
  static inline std::function<void()> OpenGift;
  /// The favourites popup.
  static inline std::function<void()> OpenFavorite;
  /// The driver-licence popup (create or view the licence).
  static inline std::function<void()> OpenDriverLicense;
  /// A back-fill interstitial, shown when its capping allows.
  static inline std::function<void()> ShowBackfillInterstitial;
  /// Reports a car unlocked by a rewarded video (analytics).
  static inline std::function<void(int carId)> CarUnlockedByVideo;

  /// Whether a rewarded video can be shown now.
  static inline std::function<bool()> IsRewardedVideoReady;
  /// Shows a rewarded video for reward `id`; `paid` runs with the id once the player earned it.
  static inline std::function<void(int id, std::function<void(int)> paid)> ShowRewardedVideo;

  /// Reward id of unlocking a car from the car panel by video.
  static constexpr int RewardBuyCar = 15;

  /// Calls a hook if it is set; logs "<what>: not available yet" otherwise.
  static void Open(const std::function<void()>& hook, const std::string& what);
  /// Whether a rewarded video can be shown now (false while no ad service is installed).
  static bool RewardedVideoReady();
  /// Shows a rewarded video, or logs that none is available while no ad service is installed.
  static void RewardedVideo(int id, std::function<void(int)> paid);
  /// Puts every hook but QuitApplication back to its stand-in (unset).
  static void Reset();
};
