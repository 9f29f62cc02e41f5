#pragma once
#include <string>

#include "sdk/ad_network_config.hpp"
#include "sdk/consent.hpp"
#include "sdk/task_queue.hpp"

namespace sdk {

/// The player's answer on the consent form.
enum class ConsentAnswer { Unknown, Accepted, Declined };

/// The local stand-in of the consent service. The form is a dialog state the renderer draws over the splash;
/// the player (or the automation) answers it. The answer is kept in "consent.json" of the data directory, so
/// the form is asked once. Accepting lets the second ad service be asked for ads; declining does not.
class LocalConsent : public Consent {
public:
  /// `persistent`: read and write the answer file.
  LocalConsent(TaskQueue& tasks, const AdNetworkConfig& config, bool persistent);

  void Update(const ConsentRequestParameters& parameters, Done done) override;
  void LoadAndShowConsentFormIfRequired(Done done) override;
  bool CanRequestAds() const override;

  /// The consent form is on screen.
  bool FormVisible() const { return static_cast<bool>(_formDone); }
  /// The player's answer on the form; false when no form is up.
  bool Answer(bool accept);
  ConsentAnswer StoredAnswer() const { return _answer; }
  /// When not empty, the next Update fails with this message (tests of the failure path).
  std::string UpdateError;

private:
  void LoadAnswer();
  void SaveAnswer() const;
  std::string FilePath() const;

  TaskQueue& _tasks;
  const AdNetworkConfig& _config;
  bool _persistent;
  bool _loaded = false;
  bool _updated = false;
  bool _required = false;
  ConsentAnswer _answer = ConsentAnswer::Unknown;
  Done _formDone;
};

}  // namespace sdk
