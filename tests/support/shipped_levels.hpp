#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/modes/level_file.hpp"

/// Shipped Parking level `n` as the game reads it; a file that does not load fails the test.
inline LevelDefinition ShippedParkingLevel(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%03d.json", n);
  const std::filesystem::path file = std::filesystem::path(__FILE__).parent_path() / "../../content/levels/parking" / name;
  LevelDefinition d;
  std::string error;
  EXPECT_TRUE(LoadLevelFile(file.string(), d, error)) << error;
  return d;
}
