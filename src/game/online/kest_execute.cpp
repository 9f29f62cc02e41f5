#include "game/online/kest_execute.hpp"

#include "game/online/social_sdk.hpp"

bool KestExecute::IsInit() { return SocialSdk::Get().IsInit; }

void KestExecute::Awake() {
  Toval::ComponentBase::Awake();
  SocialSdk& social = SocialSdk::Get();
  if (social.IsInit) return;
  social.IsInit = true;
  _starter = true;
  gameObject().DontDestroyOnLoad();
  const std::shared_ptr<sdk::SocialLogin> service = social.Shared();
  if (service->IsInitialized()) {
    service->ActivateApp();
    return;
  }
  // Weak: the service keeps the callback until it has started.
  service->Init([weak = std::weak_ptr<sdk::SocialLogin>(service)] {
    if (auto s = weak.lock()) s->ActivateApp();
  });
}

// Polls only until its start completes: the sign-in manager polls the service for logins.
void KestExecute::Update() {
  if (!_starter) return;
  if (auto& service = SocialSdk::Get().Service; service && !service->IsInitialized()) service->Poll();
}
