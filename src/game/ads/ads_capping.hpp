#pragma once
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"
#include "sdk/event.hpp"

/// Spaces the interstitials of AdsManager.ShowInter: after each one shown, none for `Time` seconds.
class AdsCapping : public Toval::SingletonGame<AdsCapping> {
public:
  /// Length of the capping period, game seconds (build setting "ads.CappingTime").
  int Time;
  /// When set, no capping period ever starts (build setting "ads.CappingIgnore").
  bool IsIgnore;
  /// When set, Time follows the remote capping value (build setting "ads.CappingRemote").
  bool IsRemote;
  /// False during a capping period (and before the component starts).
  static inline bool IsCanShowInter = false;

  AdsCapping();
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  /// Starts a capping period (unless IsIgnore).
  void Capping();

private:
  engine::Routine CappingRoutine();
  sdk::Connection _remote;
};
