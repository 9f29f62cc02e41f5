/*
 * Decides whether the player must be asked for consent and remembers the answer. Update posts its
 * result to the task queue; until a successful one has run, LoadAndShowConsentFormIfRequired
 * reports an error. A form that is needed exists only as the callback held in _formDone, which
 * Answer later takes out and runs. CanRequestAds weighs the requirement against the answer.
 */
#include "sdk/local_consent.hpp"

#include <algorithm>
#include <fstream>

#include "engine/automation.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"

namespace sdk {
namespace {
constexpr int kErrorInternal = 1;
constexpr int kErrorNotUpdated = 5;
}  // namespace

LocalConsent::LocalConsent(TaskQueue& tasks, const AdNetworkConfig& config, bool persistent)
    : _tasks(tasks), _config(config), _persistent(persistent) {}

std::string LocalConsent::FilePath() const { return engine::Paths::DataDir() + "/consent.json"; }

void LocalConsent::LoadAnswer() {
  if (_loaded || !_persistent) return;
  // Set before the file is opened, so it is read at most once and a later Update cannot replace an
  // answer given in the meantime.
  _loaded = true;
  std::ifstream in(FilePath());
  if (!in) return;  // never asked yet
  // With exceptions off, malformed text gives a discarded value that is not an object, so _answer
  // stays Unknown.
  engine::Json j = engine::Json::parse(in, nullptr, false);
  const std::string answer = j.is_object() && j.contains("answer") && j["answer"].is_string() ? j["answer"].get<std::string>() : "";
  if (answer == "accepted")
    _answer = ConsentAnswer::Accepted;
  else if (answer == "declined")
    _answer = ConsentAnswer::Declined;
  else
    engine::Log::Error("consent file " + FilePath() + ": no valid \"answer\"; the form will be asked again");
}

void LocalConsent::SaveAnswer() const {
  if (!_persistent) return;
  std::ofstream out(FilePath(), std::ios::trunc);
  engine::Json j = {{"answer", _answer == ConsentAnswer::Accepted ? "accepted" : "declined"}};
  if (!(out << j.dump() << '\n')) engine::Log::Error("consent file " + FilePath() + ": cannot be written");
}

void LocalConsent::Update(const ConsentRequestParameters& parameters, Done done) {
  LoadAnswer();
  // The debug geography applies only on a listed test device; this desktop is the build's test device.
  const std::string device = engine::BuildSettings::String("ads.TestDeviceId");
  const auto& ids = parameters.TestDeviceHashedIds;
  const bool debugEea = parameters.DebugGeographyEea && !device.empty() &&
                        std::find(ids.begin(), ids.end(), device) != ids.end();
  // A moved-from string has no specified content; the clear is what limits the failure to one
  // Update.
  std::string error = std::move(UpdateError);
  UpdateError.clear();
  _tasks.Post([this, debugEea, error, done = std::move(done)] {
    if (!error.empty()) {
      if (done) done(FormError{kErrorInternal, error});
      return;
    }
    _updated = true;
    // ConsentRequired is read when the task runs, while debugEea was fixed when Update was called.
    _required = _config.ConsentRequired || debugEea;
    if (done) done(std::nullopt);
  });
}

void LocalConsent::LoadAndShowConsentFormIfRequired(Done done) {
  if (!_updated) {
    if (done) done(FormError{kErrorNotUpdated, "The consent information has not been requested."});
    return;
  }
  if (!_required || _answer != ConsentAnswer::Unknown || _formDone) {
    if (done) done(std::nullopt);
    return;
  }
  // FormVisible and Answer test this member, so an empty callback is replaced by one that does
  // nothing; otherwise the form would not count as open.
  _formDone = done ? std::move(done) : [](std::optional<FormError>) {};
}

bool LocalConsent::Answer(bool accept) {
  if (!_formDone) return false;
  _answer = accept ? ConsentAnswer::Accepted : ConsentAnswer::Declined;
  SaveAnswer();
  // Emptied before the call, so the callback already sees the form closed and a nested Answer
  // returns false.
  Done done = std::move(_formDone);
  _formDone = nullptr;
  done(std::nullopt);
  return true;
}

bool LocalConsent::CanRequestAds() const {
  // Until an update succeeds, the configured requirement decides: if it is true and the answer is
  // Unknown, ads are held back.
  const bool required = _updated ? _required : _config.ConsentRequired;
  return !required || _answer == ConsentAnswer::Accepted;
}

}  // namespace sdk
