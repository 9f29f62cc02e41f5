/*
 * Checks the numbers painted in parking bays: which number is shown, at which end of the bay, and
 * which way it faces. Each case builds a tiny level in a fresh engine, with one bay that has an
 * object and one that has none, and calls PaintBayNumbers on it. The painted shapes are then
 * counted against the same number painted on a scratch object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
#include "game/modes/bay_numbers.hpp"
#include "render/segment_text.hpp"

namespace {

using engine::Vec3;

// How many segments `text` paints: a wrong number paints a different set.
std::size_t SegmentBoxes(const std::string& text) {
  engine::GameObject* scratch = engine::GameObject::Create("Scratch");
  const std::size_t n = render::PaintSegmentText(scratch, text, 1.0f, engine::Vec4(1)).size();
  // The scratch object is removed once its boxes are counted, so it leaves nothing behind in the
  // level under test.
  engine::GameObject::Destroy(scratch);
  return n;
}

TEST(PaintBayNumbers, PaintsEachBaysNumberAtTheEndACarDrivesInBy) {
  const struct {
    const char* Name;
    CarEnum::GameType Mode;
    int Id;
    bool DirectionRequired;
    float SpotZ;
    std::string Number;
    // The car comes in from the end opposite its spot: a spot at z = 2.5 puts the number at
    // negative z, and one at -2.5 puts it at positive z, turned by 180°.
    float Side;  // sign of the number's local z in the bay
    float Yaw;
  } cases[] = {
      {"a parking bay, either way in", CarEnum::GameType::Parking, 0, false, 0.0f, "1", -1.0f, 0.0f},
      {"a licence bay nosed in at +z", CarEnum::GameType::License, 4, true, 2.5f, "5", -1.0f, 0.0f},
      {"a licence bay nosed in at -z", CarEnum::GameType::License, 9, true, -2.5f, "10", 1.0f, 180.0f},
      {"a city bay shows its fare", CarEnum::GameType::Vodid, 17, false, 0.0f, "17", -1.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new engine for each case keeps the objects of one level from being found in the next.
    engine::Engine engine;
    engine::GameObject* root = engine::GameObject::Create("Level");
    engine::GameObject* bays = engine::GameObject::Create("Bays", root);
    // The object's name carries the bay's Id, which is how the definition and the scene object are
    // matched.
    engine::GameObject* lot = engine::GameObject::Create("ParkingLot_" + std::to_string(c.Id), bays);
    LevelDefinition level;
    level.Mode = c.Mode;
    LevelBay bay;
    bay.Id = c.Id;
    bay.Length = 6.0f;
    bay.DirectionRequired = c.DirectionRequired;
    bay.SpotPosition = Vec3(0.0f, 0.0f, c.SpotZ);
    level.Bays.push_back(bay);
    // A bay with no object in the level is passed over.
    LevelBay missing = bay;
    missing.Id = c.Id + 100;
    level.Bays.push_back(missing);

    PaintBayNumbers(root, level);
    engine::GameObject* number = lot->Find("Number");
    ASSERT_NE(number, nullptr);
    // Parking and licence bays show Id + 1, so 0 gives 1 and 9 gives 10, while a city bay shows
    // its Id as it is: 17 gives 17.
    EXPECT_EQ(BayNumber(level, bay), std::stoi(c.Number));
    EXPECT_EQ(lot->GetComponentsInChildren<engine::ShapeRenderer>().size(), SegmentBoxes(c.Number));
    const Vec3 at = number->transform().localPosition;
    EXPECT_EQ(at.z > 0.0f ? 1.0f : -1.0f, c.Side);
    // Inside the bay, clear of its end line.
    EXPECT_LT(std::abs(at.z), 0.5f * bay.Length - 0.5f);
    // Adding 360 before the remainder makes -180 and 180 read alike.
    EXPECT_NEAR(std::fmod(number->transform().localEulerAngles().y + 360.0f, 360.0f), c.Yaw, 0.5f);
  }
}

}  // namespace
