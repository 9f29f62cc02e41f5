#pragma once
#include <functional>

#include "engine/per_engine.hpp"
#include "game/ads/open_ads_status.hpp"

/// Seams between the splash and loading screens and the services they wait for, one set per
/// running game. Each has a smallest stand-in until the game's services install the real one.
struct BootHooks : engine::PerEngine<BootHooks> {
  /// The splash bar's time when no app-open ad service is installed: the build setting for a launch without one.
  static double DefaultTimeAoa();

  /// Runs the save store's start sequence (load, then the one-time initialisation steps).
  std::function<void()> RunSaveStartSequence = [] {};
  /// Seconds the splash bar takes to fill (the app-open ad's waiting time).
  std::function<double()> GetTimeAoa = [] { return DefaultTimeAoa(); };
  /// Subscribes a handler to the app-open splash ad's status callback; returns an unsubscribe action.
  std::function<std::function<void()>(std::function<void(OpenAdsStatus)>)> SubscribeOpenAdsShow =
      [](std::function<void(OpenAdsStatus)>) { return std::function<void()>([] {}); };
  /// Plays the start-of-game sound.
  std::function<void()> PlayStartGameSound = [] {};
};
