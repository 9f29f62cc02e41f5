#include "game/flow/testing_design.hpp"

#include "engine/prefs_store.hpp"
#include "game/data/kest_save.hpp"

void TestingDesign::Awake() {
  ComponentBase::Awake();
  if (IsTest) engine::PlayerPrefs::DeleteAll();
}

void TestingDesign::Start() {
  if (!IsTest) return;
  // The live player record's progress and gold, as the designer set them.
  ::KestConfig& root = KestSave::Root();
  if (!root.PlayerData) root.PlayerData.emplace();
  root.PlayerData->ParkingMaxLevel = MaxParkingLevel;
  root.PlayerData->LicenseMaxLevel = MaxLicenseLevel;
  root.PlayerData->Gold = Gold;
}
