/*
 * Runs the analytics start sequence: Awake creates the remote record and asks for the dependency
 * check, and an Available answer leads to InitializeFirebase, which raises the flag that guarded
 * events test. Exceptions on the way are caught, so the game carries on without analytics.
 */
#include "game/online/firebase_execute.hpp"

#include <exception>

#include "engine/log.hpp"
#include "sdk/services.hpp"

void FirebaseExecute::Awake() {
  SingletonGame::Awake();
  InitRemote();
  try {
    // The answer may come after this component is gone, so the callback holds a handle and checks
    // it before touching any member.
    auto self = GetHandle<FirebaseExecute>();
    sdk::Services::GetAnalytics().CheckAndFixDependenciesAsync([self](sdk::DependencyStatus status) {
      FirebaseExecute* me = self.Get();
      if (!me || me->IsDestroyed()) return;
      me->dependencyStatus = status;
      if (status == sdk::DependencyStatus::Available)
        me->InitializeFirebase();
      else
        engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                           sdk::DependencyStatusName(status));
    });
  } catch (const std::exception&) {
    // The start sequence never stops the game; the flag simply stays false.
  }
}

void FirebaseExecute::OnDestroy() {
  // Both subscriptions capture a raw this, so they must be cut before the object goes away.
  _messageConnection.Disconnect();
  _tokenConnection.Disconnect();
}

void FirebaseExecute::InitRemote() {
  try {
    Remote = std::make_shared<RemoteData>();
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

void FirebaseExecute::InitializeFirebase() {
  try {
    engine::Log::Info("Enabling data collection.");
    auto& analytics = sdk::Services::GetAnalytics();
    analytics.SetAnalyticsCollectionEnabled(true);
    engine::Log::Info("Firebase Messaging Initialized");
    _messageConnection = analytics.MessageReceived.Subscribe([this](const sdk::PushMessage& m) { OnMessageReceived(m); });
    _tokenConnection = analytics.TokenReceived.Subscribe([this](const std::string& t) { OnTokenReceived(t); });
    // Set last, so a step that throws leaves guarded events held back.
    isFirebaseInitialized = true;
  } catch (const std::exception&) {
    // Swallowed like the rest of the start sequence.
  }
}

void FirebaseExecute::OnMessageReceived(const sdk::PushMessage&) {}
void FirebaseExecute::OnTokenReceived(const std::string&) {}
