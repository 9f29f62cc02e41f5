/*
 * Makes the login service on first use and hands out the same one afterwards. The timeout setting
 * is in seconds: 8 becomes 8000 milliseconds.
 */
#include "game/online/social_sdk.hpp"

#include "engine/settings_file.hpp"

std::shared_ptr<sdk::SocialLogin> SocialSdk::Shared() {
  if (!Service) {
    const double timeout = engine::BuildSettings::Number("online.TimeoutSeconds", 8);
    Service = std::make_shared<sdk::LocalSocialLogin>(engine::BuildSettings::String("online.IdentityUrl"),
                                                      static_cast<long>(timeout * 1000));
  }
  return Service;
}
