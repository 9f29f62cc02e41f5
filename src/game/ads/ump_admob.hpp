#pragma once
#include <string>
#include <vector>

#include "game/framework/singleton_game.hpp"
#include "sdk/consent.hpp"
#include "sdk/event.hpp"

/// Progress of the consent flow.
enum class UMPStatus { ShowPopup = 0, CanRequestAds = 1, Failed = 2 };

/// Runs the privacy-consent flow when enabled, then initialises the second ad service and raises one
/// initialisation callback per consumer. Game time stands still while the consent form may be up.
class UMP_Admob : public Toval::SingletonGame<UMP_Admob> {
public:
  /// Request consent in debug mode: European region forced on the test devices (build setting "ads.ConsentDebug").
  bool IsDebug;
  /// Hashed ids of the test devices (build setting "ads.TestDeviceId"); never logged.
  static inline std::vector<std::string> TestDeviceIds;
  /// Progress of the consent flow.
  sdk::Event<UMPStatus> UmpCallback;
  /// Raised in this order once the second ad service has initialised.
  sdk::Event<> AoAInitCallback;
  sdk::Event<> AdmobInitCallback;
  sdk::Event<> BackfillInitCallback;
  sdk::Event<> NativeInitCallback;

  UMP_Admob();
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

  /// Starts the consent flow.
  void StartLoadUmp();
  /// Initialises the second ad service and raises the four init callbacks.
  void InitMobileAds();

private:
  void OnConsentInfoUpdated(const std::optional<sdk::FormError>& error);
  void OnConsentFormDismissed(const std::optional<sdk::FormError>& error);
  void SetTimeScale(float scale);
  /// The consent step is over: time runs again, listeners hear how it ended, the second service starts.
  void Settle(UMPStatus status);
};
