#pragma once
#include <string>

#include "game/modes/level_file.hpp"

/// The streets of the taxi city: a square grid of two-lane roads round square blocks.
struct CityGrid {
  /// Blocks along each side.
  static constexpr int kBlocks = 8;
  /// Side of a block's pavement slab, metres.
  static constexpr float kBlock = 40.0f;
  /// Width of a road, kerb to kerb (one 5 m lane each way), metres.
  static constexpr float kRoad = 10.0f;
  /// From one road's middle to the next, metres.
  static constexpr float kPitch = kBlock + kRoad;
  /// The middle of road `i` (0..kBlocks), x for the roads along z and z for those along x, metres.
  static constexpr float Road(int i) { return (static_cast<float>(i) - 0.5f * kBlocks) * kPitch; }
  /// The middle of block `i` (0..kBlocks-1) along the same axis, metres.
  static constexpr float Block(int i) { return Road(i) + 0.5f * kPitch; }
  /// Half the drivable ground across, metres: the outer roads' outer kerbs.
  static constexpr float kHalfGround = 0.5f * (kBlocks * kPitch + kRoad);
};

/// Builds the taxi city: the road grid with its centre lines, pavement slabs with street lamps,
/// trees and furniture, blocks of buildings of several heights, a few parks and car parks, a ring
/// of buildings round the edge, the taxi rank and the twenty kerbside destination bays. The same
/// call always gives the same city.
LevelDefinition GenerateCity();

/// Writes the city as level_001.json into `dir` (created when missing); returns "" or what went wrong.
std::string WriteCity(const std::string& dir);
