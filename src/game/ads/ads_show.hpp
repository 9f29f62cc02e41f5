#pragma once
#include "game/framework/singleton_game.hpp"

/// The kinds of call that may show an interstitial under an AdsShow policy.
enum class AdsShowType { Direct = 0, Event = 1, Interspersed = 2 };

/// An interstitial policy over AdsManager.ShowInter: every direct call, every event call, or the two taking turns.
class AdsShow : public Toval::SingletonGame<AdsShow> {
public:
  /// The policy (build setting "ads.ShowType": 0 Direct, 1 Event, 2 Interspersed).
  AdsShowType Type;

  AdsShow();
  void Start() override;
  bool WantsUpdate() const override { return false; }

  /// Under Direct: ShowInter.
  void ShowInterDirect();
  /// Under Event, when no video was just watched: ShowInter.
  void ShowInterEvent(bool isWatchAds);
  /// Under Interspersed: calls of the two kinds take turns, starting with an Event call; the policy closes
  /// after the first Direct turn until ResetInterspersed.
  void ShowInterInterspersed(AdsShowType type, bool isWatchAds);
  /// Opens the interspersed policy again.
  void ResetInterspersed();

private:
  AdsShowType _typeInterspersed = AdsShowType::Direct;
  bool _isShowInterspersed = false;
};
