#include "game/flow/testing_design.hpp"

#include "engine/prefs_store.hpp"

void TestingDesign::Awake() {
  ComponentBase::Awake();
  if (IsTest) engine::PlayerPrefs::DeleteAll();
}

void TestingDesign::Start() {
  if (IsTest) OverwritePlayer(MaxParkingLevel, MaxLicenseLevel, Gold);
}
