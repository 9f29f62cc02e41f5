#pragma once

/// The advertising events of the game. All but WatchAds wait until the analytics service is ready.
class GameAnalytic {
public:
  /// "i_reward": a rewarded video is on screen.
  static void RewardAds();
  /// "WatchAds" {"AdsSuccess": id}: the reward of a rewarded video (an AdsRewardID) was earned.
  static void WatchAds(int id);
  /// "i_inter": an interstitial is on screen, and again when it closes.
  static void InterAds();
  /// "i_inter_error": an interstitial failed to display.
  static void InterShowError();
  /// "i_inter_reward": an interstitial shown in place of a rewarded video closed and paid the reward.
  static void InterRewardAds();
  /// "i_open_ads": an app-open ad is on screen.
  static void OpenAds();
};
