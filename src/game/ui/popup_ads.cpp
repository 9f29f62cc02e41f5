#include "game/ui/popup_ads.hpp"

#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_reward_content.hpp"

void PopupAds::Inter() {
  if (AdsManager* ads = AdsManager::InstanceIfExists()) ads->ShowInter();
}

void PopupAds::RectangleOn() {
  if (AdsManager* ads = AdsManager::InstanceIfExists()) ads->ShowMRect();
}

void PopupAds::RectangleOff() {
  if (AdsManager* ads = AdsManager::InstanceIfExists()) ads->HideMRect();
}

void PopupAds::RewardVideo(const AdsButtonCheck* check, int id, std::function<void()> paid) {
  if (check && check->IsDeActive()) return;
  AdsRewardContent* content = AdsRewardContent::InstanceIfExists();
  if (!content || !AdsManager::InstanceIfExists()) return;
  content->ShowRewardVideo(id, [id, paid = std::move(paid)](int earned) {
    if (earned == id && paid) paid();
  });
}
