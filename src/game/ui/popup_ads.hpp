#pragma once
#include <functional>

class AdsButtonCheck;

/// The ad calls of the result popups, each doing nothing when the scene has no ad manager.
class PopupAds {
public:
  /// An interstitial, if its capping allows.
  static void Inter();
  /// The medium rectangle in place of the banner.
  static void RectangleOn();
  /// The banner back in place of the medium rectangle.
  static void RectangleOff();
  /// A rewarded video for reward `id`: ignored while `check` greys the button out; `paid` runs
  /// once the player earned exactly this reward (a callback for another id pays nothing).
  static void RewardVideo(const AdsButtonCheck* check, int id, std::function<void()> paid);
};
