#pragma once
#include <cstdint>
#include <string>

#include "game/modes/level_file.hpp"

/// Seed of the shipped levels.
inline constexpr std::uint64_t kLevelSeed = 20240917;
/// The first level the generator writes; the ones before it are designed by hand.
inline constexpr int kFirstGeneratedLevel = 11;

/// Builds one Parking level from its recipe: the same level, seed and car catalogue (CarSpecs; its
/// number of models picks the parked cars' looks) always give the same level, proven feasible for
/// the design car (LevelFeasibility). Throws std::runtime_error when no catalogue is loaded or no
/// recipe draw passes, which is a fault of the generator.
LevelDefinition GenerateLevel(int level, std::uint64_t seed = kLevelSeed);

/// Writes levels first..last as level_NNN.json into `dir` (created when missing), leaving every
/// other file alone; returns "" or what went wrong.
std::string WriteGeneratedLevels(const std::string& dir, int first, int last, std::uint64_t seed = kLevelSeed);
