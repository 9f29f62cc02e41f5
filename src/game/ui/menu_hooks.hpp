#pragma once
#include <functional>
#include <string>

#include "engine/per_engine.hpp"

/// Seams between the menu and what other subsystems will provide, one set per running game.
/// While a hook is unset the menu logs one line for a screen not built yet, shows no ad and sends
/// no report, and no rewarded video is ever available.
struct MenuHooks : engine::PerEngine<MenuHooks> {
  /// The stand-in of QuitApplication: logs the request.
  static void LogQuitRequest();
  /// Ends the process (the app installs it).
  std::function<void()> QuitApplication = &MenuHooks::LogQuitRequest;
  /// The settings popup.
  std::function<void()> OpenSetting;
  /// The lucky wheel.
  std::function<void()> OpenWheel;
  /// The ranking popup.
  std::function<void()> OpenRank;
  /// The free-gift popup.
  std::function<void()> OpenGift;
  /// The favourites popup.
  std::function<void()> OpenFavorite;
  /// The driver-licence popup (create or view the licence).
  std::function<void()> OpenDriverLicense;
  /// A back-fill interstitial, shown when its capping allows.
  std::function<void()> ShowBackfillInterstitial;
  /// Reports a car unlocked by a rewarded video (analytics).
  std::function<void(int carId)> CarUnlockedByVideo;

  /// Whether a rewarded video can be shown now.
  std::function<bool()> IsRewardedVideoReady;
  /// Shows a rewarded video for reward `id`; `paid` runs with the id once the player earned it.
  std::function<void(int id, std::function<void(int)> paid)> ShowRewardedVideo;

  /// Reward id of unlocking a car from the car panel by video.
  static constexpr int RewardBuyCar = 15;

  /// Calls a hook if it is set; logs "<what>: not available yet" otherwise.
  static void Open(const std::function<void()>& hook, const std::string& what);
  /// Whether a rewarded video can be shown now (false while no ad service is installed).
  static bool RewardedVideoReady();
  /// Shows a rewarded video, or logs that none is available while no ad service is installed.
  static void RewardedVideo(int id, std::function<void(int)> paid);
};
