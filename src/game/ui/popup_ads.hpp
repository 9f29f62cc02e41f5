#pragma once
#include <functional>
#include <string>

#include "engine/math.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
class AdsButtonCheck;

/// The ad calls of the result popups, each doing nothing when the scene has no ad manager.
class PopupAds {
public:
  /// An interstitial, if its capping allows.
  static void Inter();
  /// The back-fill interstitial, if its capping allows (menus closing their popups).
  static void BackFill();
  /// The medium rectangle in place of the banner.
  static void RectangleOn();
  /// The banner back in place of the medium rectangle.
  static void RectangleOff();
  /// A rewarded video for reward `id`: ignored while `check` greys the button out; `paid` runs
  /// once the player earned exactly this reward (a callback for another id pays nothing).
  static void RewardVideo(const AdsButtonCheck* check, int id, std::function<void()> paid);

  /// A rewarded-video button of 460 × 120 canvas units at the bottom centre of `parent`, `y` above
  /// its edge, with the grey cover of its AdsButtonCheck; `onClick` runs on a press.
  static AdsButtonCheck& CreateVideoButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                           engine::Vec4 color, float y, std::function<void()> onClick);
};
