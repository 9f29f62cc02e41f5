/*
 * Polls the ad manager and covers the button whenever no manager exists or its rewarded video is
 * not ready.
 */
#include "game/ads/ads_button_check.hpp"

#include "game/ads/ads_manager.hpp"

namespace {
constexpr double kRefreshSeconds = 0.2;

bool VideoReady() {
  AdsManager* ads = AdsManager::InstanceIfExists();
  return ads && ads->IsVideoAvailable();
}
}  // namespace

bool AdsButtonCheck::IsDeActive() const {
  const engine::GameObject* mask = Mask.Get();
  return mask && mask->activeSelf();
}

void AdsButtonCheck::SetMaskVisible(bool visible) {
  if (engine::GameObject* mask = Mask.Get()) mask->SetActive(visible);
}

void AdsButtonCheck::OnEnable() {
  // Enabling can only uncover the button at once; covering it is left to the first refresh, 0.2
  // seconds later.
  if (VideoReady()) SetMaskVisible(false);
  RestartCoroutine("Refresh", Refresh());
}

engine::Routine AdsButtonCheck::Refresh() {
  while (true) {
    co_await engine::WaitSeconds{kRefreshSeconds};
    SetMaskVisible(!VideoReady());
  }
}
