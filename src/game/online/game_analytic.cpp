/*
 * Gives each advertising moment its fixed event name and hands it to AnalyticsSend; guarded events
 * are lost, not delayed, while the service is not ready.
 */
#include "game/online/game_analytic.hpp"

#include "game/online/analytics_send.hpp"

void GameAnalytic::RewardAds() { AnalyticsSend::Event("i_reward", {}, true); }
void GameAnalytic::WatchAds(int id) { AnalyticsSend::Event("WatchAds", {{"AdsSuccess", id}}, false); }
void GameAnalytic::InterAds() { AnalyticsSend::Event("i_inter", {}, true); }
void GameAnalytic::InterShowError() { AnalyticsSend::Event("i_inter_error", {}, true); }
void GameAnalytic::InterRewardAds() { AnalyticsSend::Event("i_inter_reward", {}, true); }
void GameAnalytic::OpenAds() { AnalyticsSend::Event("i_open_ads", {}, true); }
