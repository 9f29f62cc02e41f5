#pragma once
#include <functional>

#include "game/ads/open_ads_status.hpp"

/// Seams between the game flow and the services it calls that live in other subsystems.
/// Each has a smallest stand-in until its owner installs the real one at start-up.
struct FlowHooks {
  /// Runs the save store's start sequence (load, then the one-time initialisation steps).
  static inline std::function<void()> RunSaveStartSequence = [] {};
  /// Seconds the splash bar takes to fill (the app-open ad's waiting time).
  static inline std::function<double()> GetTimeAoa;
  /// Subscribes a handler to the app-open splash ad's status callback; returns an unsubscribe action.
  static inline std::function<std::function<void()>(std::function<void(OpenAdsStatus)>)> SubscribeOpenAdsShow;
  /// Plays the start-of-game sound.
  static inline std::function<void()> PlayStartGameSound = [] {};

  /// The splash bar's time when no app-open ad service is installed: the build setting for a launch without one.
  static double DefaultTimeAoa();
  /// Puts every hook back to its stand-in.
  static void Reset();
};
