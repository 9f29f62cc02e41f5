#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ad_types.hpp"

namespace sdk {

/// String values of an attribution event, in the order given.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

/// Receives the attribution service's install-conversion answers (the game does not act on them).
class ConversionListener {
public:
  virtual ~ConversionListener() = default;
  virtual void OnConversionDataSuccess(const std::string& conversionData) { (void)conversionData; }
  virtual void OnConversionDataFail(const std::string& error) { (void)error; }
};

/// One paid ad impression as the attribution service records it.
struct AdRevenueData {
  std::string MonetizationNetwork;
  MediationNetwork Mediation = MediationNetwork::Custom;
  std::string CurrencyIso4217Code = "USD";
  double EventRevenue = 0;
};

/// The attribution service: in-app events and ad revenue. Calls may throw when the service fails.
class Attribution {
public:
  virtual ~Attribution() = default;
  /// Starts the ad-revenue module for the listed ad-revenue kinds (none: only explicit reports).
  virtual void StartAdRevenue(const std::vector<std::string>& adRevenueTypes) = 0;
  /// Sets the developer key and app id; the key is never logged. The listener is called while it lives.
  virtual void Init(const std::string& devKey, const std::string& appId, std::weak_ptr<ConversionListener> listener) = 0;
  virtual void Start() = 0;
  virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
  virtual void LogAdRevenue(const AdRevenueData& data, const AttributionValues& additional) = 0;
};

}  // namespace sdk
