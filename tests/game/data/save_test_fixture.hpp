#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/kest_save.hpp"

/// An engine at a set date and an empty in-memory store; the live records start empty.
struct SaveTest : ::testing::Test {
  engine::Engine engine;

  void SetUp() override {
    engine::PlayerPrefs::OpenInMemory();
    engine.clock().Set({2026, 12, 22, 20, 30, 0});
    ForgetRecords();
    engine::Log::ClearErrors();
  }
  void TearDown() override {
    ForgetRecords();
    engine::PlayerPrefs::Close();
  }

  /// What a new process starts with: no records in memory, the store as it is.
  static void ForgetRecords() {
    KestSave::KestConfig = {};
    KestSave::MirrorConfig = {};
  }
  /// The root record as stored under "kestConfig".
  static KestConfig Stored() {
    KestConfig c;
    std::string error;
    EXPECT_TRUE(JsonUtils::TryParserDataFromJsonString(engine::PlayerPrefs::GetString("kestConfig"), c, error)) << error;
    return c;
  }
  /// A started store, as after the splash scene of a first run.
  static void FirstRun() { KestSave::StartSequence(); }
};
