#pragma once
#include <memory>

#include "engine/per_engine.hpp"
#include "sdk/social_login.hpp"

/// The run's social-login service and whether its start has run. One per running game, so the
/// service is started once a run however many scenes carry a KestExecute, and sign-in uses the
/// service that was started.
struct SocialSdk : engine::PerEngine<SocialSdk> {
  /// The service: the local stand-in at the build setting "online.IdentityUrl", made on first use
  /// unless a test sets another.
  std::shared_ptr<sdk::SocialLogin> Service;
  /// The start (KestExecute) has run in this run.
  bool IsInit = false;

  /// The service, made first when none is set.
  std::shared_ptr<sdk::SocialLogin> Shared();
};
