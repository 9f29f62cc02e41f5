#include "game/flow/flow_hooks.hpp"

#include "engine/settings_file.hpp"

double FlowHooks::DefaultTimeAoa() { return engine::BuildSettings::Number("splash.TimeNoAppOpen", 1.5); }

void FlowHooks::Reset() {
  RunSaveStartSequence = [] {};
  GetTimeAoa = [] { return DefaultTimeAoa(); };
  SubscribeOpenAdsShow = [](std::function<void(OpenAdsStatus)>) { return std::function<void()>([] {}); };
  PlayStartGameSound = [] {};
}
