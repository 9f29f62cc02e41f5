#include "game/modes/bay_numbers.hpp"

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "game/modes/level_builder.hpp"
#include "render/segment_text.hpp"

namespace {
// Digits this tall fit a car-wide bay; the numbers glow a little so they read at night too.
constexpr float kDigitHeight = 1.6f;
constexpr float kEndInset = 0.5f;
constexpr float kGlow = 0.35f;
}  // namespace

int BayNumber(const LevelDefinition& level, const LevelBay& bay) {
  // A city's bays are numbered by the fare they end; elsewhere Ids count from 0 in driving order.
  return level.Mode == CarEnum::GameType::Vodid ? bay.Id : bay.Id + 1;
}

void PaintBayNumbers(engine::GameObject* root, const LevelDefinition& level) {
  for (const LevelBay& bay : level.Bays) {
    engine::GameObject* lot = root->Find("Bays/ParkingLot_" + std::to_string(bay.Id));
    if (!lot) continue;
    const float height = std::min(kDigitHeight, 0.3f * bay.Length);
    // The entrance is the end away from the spot the car's front must reach.
    const float side = bay.DirectionRequired && bay.SpotPosition.z < 0.0f ? 1.0f : -1.0f;
    // Upright to a driver coming in: its top points into the bay.
    engine::GameObject* number =
        PlaceLevelObject("Number", lot, engine::Vec3(0.0f, 0.0f, side * (0.5f * bay.Length - kEndInset - 0.5f * height)),
                         side > 0.0f ? 180.0f : 0.0f);
    render::PaintSegmentText(number, std::to_string(BayNumber(level, bay)), height, bay.ColorWhite, kGlow);
  }
}
