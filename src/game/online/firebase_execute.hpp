#pragma once
#include <memory>
#include <vector>

#include "game/framework/singleton_game.hpp"
#include "sdk/analytics.hpp"
#include "sdk/event.hpp"

/// The remote configuration record (nothing fills it yet; a remote-configuration fetch may).
struct RemoteData {
  std::vector<int> adsLevelExcept;
  int AdsOpenApp = 0;
};

/// Starts the analytics service when it wakes and tells the game once the service is ready.
class FirebaseExecute : public Toval::SingletonGame<FirebaseExecute> {
public:
  /// Result of the service's dependency check (UnavailableOther until it answers).
  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  /// The analytics service is ready; guards the advertising events of GameAnalytic.
  static inline bool isFirebaseInitialized = false;
  /// Remote interstitial capping time in seconds (AdsCapping listens; nothing raises it yet).
  sdk::Event<int> OnTimeCappingInter;
  /// The remote configuration, created empty when the component wakes.
  static inline std::shared_ptr<RemoteData> Remote;

  void Awake() override;
  void OnDestroy() override;

  /// Creates the empty remote configuration.
  void InitRemote();
  /// Switches collection on, registers for push messages and marks the service ready.
  void InitializeFirebase();
  /// A push message arrived (accepted and ignored).
  void OnMessageReceived(const sdk::PushMessage& message);
  /// A push registration token arrived (accepted and ignored).
  void OnTokenReceived(const std::string& token);

  bool WantsUpdate() const override { return false; }

private:
  sdk::Connection _messageConnection;
  sdk::Connection _tokenConnection;
};
