/*
 * Turns in-app events and ad revenue into JSON records in an event log and gives the conversion
 * listener a fixed answer through the task queue. Init stores the listener and Start posts the
 * answer, so Init has to come before that task runs. The interface methods throw first when
 * FailWith is set, leaving state and log unchanged.
 */
#include "sdk/local_attribution.hpp"

#include <stdexcept>

#include "engine/log.hpp"

namespace sdk {
namespace {
// Starts from an explicit object, so an empty set of values is recorded as {} and not as null.
engine::Json ValuesObject(const AttributionValues& values) {
  engine::Json j = engine::Json::object();
  for (auto& [k, v] : values) j[k] = v;
  return j;
}
const char* MediationName(MediationNetwork m) { return m == MediationNetwork::MediationService ? "mediation_service" : "custom"; }
}  // namespace

LocalAttribution::LocalAttribution(TaskQueue& tasks, const std::string& fileName) : _tasks(tasks), _log(fileName) {}

void LocalAttribution::ThrowIfFailing() const {
  if (!FailWith.empty()) throw std::runtime_error(FailWith);
}

void LocalAttribution::StartAdRevenue(const std::vector<std::string>&) { ThrowIfFailing(); }

void LocalAttribution::Init(const std::string& devKey, const std::string& appId,
                            std::weak_ptr<ConversionListener> listener) {
  ThrowIfFailing();
  (void)appId;
  _hasKey = !devKey.empty();
  _listener = std::move(listener);
  if (!_hasKey) engine::Log::Error("attribution: the developer key is missing; events are recorded locally only");
}

void LocalAttribution::Start() {
  ThrowIfFailing();
  if (_started) return;
  // Set before posting, so further calls to Start don't produce a second answer.
  _started = true;
  _tasks.Post([this] {
    // The listener is held weakly and locked only when the task runs: if its owner has destroyed
    // it by then, the answer is dropped.
    if (auto listener = _listener.lock()) listener->OnConversionDataSuccess(R"({"af_status":"Organic"})");
  });
}

void LocalAttribution::SendEvent(const std::string& name, const AttributionValues& values) {
  ThrowIfFailing();
  _log.Append({{"event", name}, {"values", ValuesObject(values)}});
}

void LocalAttribution::LogAdRevenue(const AdRevenueData& data, const AttributionValues& additional) {
  ThrowIfFailing();
  _log.Append({{"ad_revenue",
                {{"network", data.MonetizationNetwork},
                 {"mediation", MediationName(data.Mediation)},
                 {"revenue", data.EventRevenue},
                 {"currency", data.CurrencyIso4217Code}}},
               {"values", ValuesObject(additional)}});
}

}  // namespace sdk
