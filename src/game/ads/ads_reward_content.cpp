/*
 * Passes a reward request, its id and its callback, straight to AdsManager.
 */
#include "game/ads/ads_reward_content.hpp"

#include "game/ads/ads_manager.hpp"

void AdsRewardContent::ShowRewardVideo(int id, std::function<void(int)> callback) {
  AdsManager::Instance()->ShowRewardVideo(id, std::move(callback));
}
