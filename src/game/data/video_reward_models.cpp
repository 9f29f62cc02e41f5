/*
 * Decides whether the current level offers a surprise box and remembers the boxes taken. The level
 * comes from the preferences, the taken levels from lists in the root save record, which must
 * already hold VideoRewardData and both lists.
 */
#include "game/data/video_reward_models.hpp"

#include <algorithm>

#include "engine/prefs_store.hpp"
#include "game/data/kest_save.hpp"

namespace {
bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }
int CurrentParking() { return engine::PlayerPrefs::GetInt(KestSave::CurrentParkingKey); }
int CurrentLicense() { return engine::PlayerPrefs::GetInt(KestSave::CurrentLicenseKey); }
}  // namespace

const std::vector<int>& VideoRewardModels::SurpriseLevels() {
  static const std::vector<int> levels = [] {
    std::vector<int> out;
    for (int level = 10; level <= 160; level += 10) out.push_back(level);
    return out;
  }();
  return levels;
}

const std::vector<int>& VideoRewardModels::SurpriseLicenseLevels() {
  static const std::vector<int> levels{5, 10, 15};
  return levels;
}

bool VideoRewardModels::IsSurpriseBox() {
  const int level = CurrentParking();
  // Level 20 qualifies until 20 is in the saved list; level 25 never does.
  return Contains(SurpriseLevels(), level) && !Contains(*KestSave::Root().VideoRewardData->SurpriseSavedList, level);
}

void VideoRewardModels::SaveSurpriseBox() {
  // The level is read at the moment of the call, so this must run before the current level
  // changes, or another level's box is marked as taken.
  KestSave::Root().VideoRewardData->SurpriseSavedList->push_back(CurrentParking());
  KestSave::SaveKestConfig();
}

bool VideoRewardModels::IsSurpriseBoxLicense() {
  const int level = CurrentLicense();
  return Contains(SurpriseLicenseLevels(), level) &&
         !Contains(*KestSave::Root().VideoRewardData->SurpriseLicenseSavedList, level);
}

void VideoRewardModels::SaveSurpriseBoxLicense() {
  KestSave::Root().VideoRewardData->SurpriseLicenseSavedList->push_back(CurrentLicense());
  KestSave::SaveKestConfig();
}
