#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// What the consent request says about the player and the device.
struct ConsentRequestParameters {
  bool DebugGeographyEea = false;              ///< treat the device as in the European Economic Area
  std::vector<std::string> TestDeviceHashedIds;  ///< devices on which the debug settings apply
  bool TagForUnderAgeOfConsent = false;
};

/// Why a consent step failed.
struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

/// The privacy-consent service: refreshes what the player agreed to and shows the form when the region needs it.
class Consent {
public:
  using Done = std::function<void(std::optional<FormError> error)>;
  virtual ~Consent() = default;
  /// Refreshes the consent information; `done` runs on the main thread.
  virtual void Update(const ConsentRequestParameters& parameters, Done done) = 0;
  /// Shows the form when one is required and not yet answered; `done` runs when it is dismissed, or at once
  /// when no form is needed.
  virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
  /// Whether the second ad service may be asked for ads.
  virtual bool CanRequestAds() const = 0;
};

}  // namespace sdk
