/*
 * Runs a chain of asynchronous steps: update the consent information, show the form if required,
 * then initialise the ad service and tell its consumers. An error or a grant ends in Settle, which
 * restores the time scale, reports the status and starts the ads; without consent only the time
 * scale is restored.
 */
#include "game/ads/ump_admob.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "sdk/services.hpp"

UMP_Admob::UMP_Admob() : IsDebug(engine::BuildSettings::Bool("ads.ConsentDebug", false)) {
  const std::string device = engine::BuildSettings::String("ads.TestDeviceId");
  // The list is static, so each construction replaces it; an empty setting gives an empty list,
  // not a list with one empty id.
  TestDeviceIds = device.empty() ? std::vector<std::string>{} : std::vector<std::string>{device};
}

void UMP_Admob::OnEnable() { StartLoadUmp(); }

void UMP_Admob::SetTimeScale(float scale) { engine::Engine::Get().time().SetTimeScale(scale); }

void UMP_Admob::StartLoadUmp() {
  engine::Log::Info(std::string("QMR - START UMP (Debug) ") + (IsDebug ? "True" : "False"));
  sdk::ConsentRequestParameters request;
  if (IsDebug) {
    request.DebugGeographyEea = true;
    request.TestDeviceHashedIds = TestDeviceIds;
    request.TagForUnderAgeOfConsent = false;
  }
  auto self = GetHandle<UMP_Admob>();
  sdk::Services::GetConsent().Update(request, [self](std::optional<sdk::FormError> error) {
    if (UMP_Admob* me = self.Get(); me && !me->IsDestroyed()) me->OnConsentInfoUpdated(error);
  });
}

void UMP_Admob::Settle(UMPStatus status) {
  // Time runs again before the listeners are called, so they do not start work in a frozen game.
  SetTimeScale(1);
  UmpCallback.Invoke(status);
  InitMobileAds();
}

void UMP_Admob::OnConsentInfoUpdated(const std::optional<sdk::FormError>& error) {
  if (error) {
    // A consent error still leads to the ads.
    engine::Log::Warning("QMR ERROR 1: " + error->Message);
    Settle(UMPStatus::Failed);
    return;
  }
  engine::Log::Info("QMR SHOW UMP");
  // From here on each way out of OnConsentFormDismissed has to set the scale back to 1, or the
  // game stays frozen.
  SetTimeScale(0);
  UmpCallback.Invoke(UMPStatus::ShowPopup);
  auto self = GetHandle<UMP_Admob>();
  sdk::Services::GetConsent().LoadAndShowConsentFormIfRequired([self](std::optional<sdk::FormError> formError) {
    if (UMP_Admob* me = self.Get(); me && !me->IsDestroyed()) me->OnConsentFormDismissed(formError);
  });
}

void UMP_Admob::OnConsentFormDismissed(const std::optional<sdk::FormError>& error) {
  if (error) {
    engine::Log::Warning("QMR ERROR 2: " + error->Message);
    Settle(UMPStatus::Failed);
    return;
  }
  // A form that closed without an error does not prove consent, so this query decides whether the
  // ads start.
  if (sdk::Services::GetConsent().CanRequestAds()) {
    engine::Log::Info("QMR REQUEST ADS");
    Settle(UMPStatus::CanRequestAds);
    return;
  }
  // No consent: the second service stays off, but the game must not stay frozen behind a closed form.
  engine::Log::Info("QMR NO CONSENT - second ad network stays off");
  SetTimeScale(1);
}

void UMP_Admob::InitMobileAds() {
  auto self = GetHandle<UMP_Admob>();
  sdk::Services::GetMobileAds().Initialize([self] {
    UMP_Admob* me = self.Get();
    if (!me || me->IsDestroyed()) return;
    engine::Log::Info("QMR Admob Init Success");
    // The splash ad starts its load from this first callback, ahead of the other consumers.
    me->AoAInitCallback.Invoke();
    me->AdmobInitCallback.Invoke();
    me->BackfillInitCallback.Invoke();
    me->NativeInitCallback.Invoke();
  });
}
