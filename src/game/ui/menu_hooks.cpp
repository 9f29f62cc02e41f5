/*
 * Guards the calls to the menu's optional hooks: a set hook runs, while an unset one leaves a log
 * line or counts as false.
 */
#include "game/ui/menu_hooks.hpp"

#include "engine/log.hpp"

void MenuHooks::LogQuitRequest() { engine::Log::Info("menu: quit requested; nothing ends this process"); }

void MenuHooks::Open(const std::function<void()>& hook, const std::string& what) {
  if (hook)
    hook();
  else
    engine::Log::Info(what + ": not available yet");
}

bool MenuHooks::RewardedVideoReady() {
  const auto& ready = Get().IsRewardedVideoReady;
  // Tested first because calling an empty std::function throws.
  return ready && ready();
}

void MenuHooks::RewardedVideo(int id, std::function<void(int)> paid) {
  if (const auto& show = Get().ShowRewardedVideo)
    show(id, std::move(paid));
  else
    engine::Log::Info("rewarded video " + std::to_string(id) + ": not available yet");
}
