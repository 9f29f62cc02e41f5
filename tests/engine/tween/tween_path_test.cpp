/*
 * Moves objects along waypoint paths and checks speed, waypoint events, facing and the PathMover
 * component. The first tests build a TweenPath and hand it to Tween::Path with PathOptions, which
 * set the pace by either Speed or Duration; the last two drive the same kind of motion through
 * PathMover's fields. Callbacks append waypoint indices to reached, and Frames advances the engine
 * by 1/60 s a frame. Distances are chosen so that positions and events can be worked out from the
 * frame count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.hpp"
#include "engine/tween/path_mover.hpp"
#include "engine/tween/tween_path.hpp"

using namespace engine;

namespace {
struct PathTest : ::testing::Test {
  Engine engine;
  std::vector<int> reached;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};

// Three straight metres along x: waypoint i at x = i.
const std::vector<Vec3> kLine{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
}  // namespace

TEST_F(PathTest, CurvedPathRunsAtConstantSpeed) {
  // Unevenly spaced waypoints: a plain curve parameter would speed up on the long segments.
  const TweenPath path({{0, 0, 0}, {1, 0, 0}, {8, 0, 4}, {9, 0, 12}, {4, 0, 14}}, PathType::CatmullRom);
  GameObject* car = GameObject::Create("Car");
  PathOptions options;
  options.Speed = 6.0f;
  Tween t = Tween::Path(car, path, options);
  // Speed fixes the duration through the measured length of the curve, not through the straight
  // distances between waypoints.
  EXPECT_NEAR(t.Duration(), path.Length() / 6.0f, 1e-3f);
  EXPECT_EQ(path.PointAtDistance(0), Vec3(0));
  EXPECT_NEAR(glm::distance(path.PointAtDistance(path.Length()), Vec3(4, 0, 14)), 0.0f, 1e-4f);

  // The first frame gives a position on the path to measure the next steps from.
  engine.Frame();
  Vec3 prev = car->transform().position();
  // Stopping short of the end keeps the last step, which may be only part of a frame's travel, out
  // of the comparison.
  const int frames = static_cast<int>(t.Duration() * 60) - 2;
  for (int i = 0; i < frames; ++i) {
    engine.Frame();
    const Vec3 now = car->transform().position();
    // Each frame should cover 0.1 m, within 0.1 m/s of the set speed. No ease is set on the tween,
    // so this also relies on path tweens running linearly by default.
    EXPECT_NEAR(glm::distance(now, prev), 6.0f / 60.0f, 0.1f / 60.0f) << "frame " << i;
    prev = now;
  }
}

// A waypoint shared by two passes is reported once: the turn at 3 in Yoyo, and the 0 that closes
// one lap and opens the next on a closed path. An open Restart jumps from 3 back to 0 and reports
// both.
TEST_F(PathTest, WaypointEventsFollowTheTravel) {
  struct Case {
    int loops;
    LoopType type;
    bool closed;
    std::vector<int> expected;
  } cases[] = {
      {1, LoopType::Restart, false, {0, 1, 2, 3}},
      {2, LoopType::Yoyo, false, {0, 1, 2, 3, 2, 1, 0}},
      {2, LoopType::Restart, false, {0, 1, 2, 3, 0, 1, 2, 3}},
      {2, LoopType::Restart, true, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
  };
  for (const auto& c : cases) {
    reached.clear();
    GameObject* go = GameObject::Create("Walker");
    PathOptions options;
    options.Speed = 2.0f;
    const TweenPath path(kLine, PathType::Linear, c.closed);
    Tween t = Tween::Path(go, path, options)
                  .SetLoops(c.loops, c.type)
                  .OnWaypointChange([this](int i) { reached.push_back(i); });
    // Duration covers all loops here. Two open passes of 3 m at 2 m/s take 3 s, or 180 frames; the
    // five extra absorb rounding.
    Frames(static_cast<int>(t.Duration() * 60) + 5);
    EXPECT_EQ(reached, c.expected) << c.loops << " loops, type " << static_cast<int>(c.type) << ", closed "
                                   << c.closed;
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(PathTest, YoyoReturnsAndWaypointsComeOnTime) {
  GameObject* go = GameObject::Create("Platform");
  PathOptions options;
  options.Duration = 3.0f;
  // The frame count is folded into each entry so that one number checks both place and time: 2240
  // is waypoint 2 at frame 240. Waypoint 0 is reported on the first frame, giving 1.
  Tween t = Tween::Path(go, TweenPath(kLine), options)
                .SetLoops(2, LoopType::Yoyo)
                .OnWaypointChange([&](int i) { reached.push_back(i * 1000 + static_cast<int>(engine.time().FrameCount())); });
  Frames(90);
  EXPECT_NEAR(go->transform().position().x, 1.5f, 1e-4f);
  // 270 frames are 4.5 s: 3 m out and 1.5 m back. Duration is the time of one pass, so the whole
  // trip takes 6 s.
  Frames(180);
  EXPECT_NEAR(go->transform().position().x, 1.5f, 1e-4f);
  EXPECT_TRUE(t.IsPlaying());
  Frames(90);
  EXPECT_NEAR(go->transform().position().x, 0.0f, 1e-4f);
  // One metre takes 60 frames: waypoint i (as i * 1000 + frame) on the way out and back.
  EXPECT_EQ(reached, (std::vector<int>{1, 1060, 2120, 3180, 2240, 1300, 360}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(PathTest, OrientFacesTheTravelAndTopDownStaysUpright) {
  GameObject* car = GameObject::Create("Car");
  PathOptions options;
  options.Duration = 2.0f;
  options.Orient = true;
  options.Mode = PathMode::TopDown;
  // Up a ramp towards +z, then along +x.
  Tween::Path(car, TweenPath({{0, 0, 0}, {0, 2, 4}, {4, 2, 4}}), options).SetLoops(2, LoopType::Yoyo);
  // The path is about 8.47 m long and takes 2 s a pass. After 20 frames the car is 1.4 m up the
  // 4.47 m ramp, yet its forward has no y part because TopDown leaves the slope out.
  Frames(20);
  Vec3 f = car->transform().forward();
  EXPECT_NEAR(f.y, 0.0f, 1e-5f);
  EXPECT_NEAR(f.z, 1.0f, 1e-4f);
  // 100 frames bring it to about 7.06 m, past the corner and on the flat stretch.
  Frames(80);
  f = car->transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
  Frames(80);  // on the way back down the ramp it faces downhill
  f = car->transform().forward();
  EXPECT_NEAR(f.z, -1.0f, 1e-4f);

  GameObject* drone = GameObject::Create("Drone");
  options.Mode = PathMode::Full3D;
  // Full3D keeps the slope: the direction (0, 3, 4) has length 5, so forward is (0, 0.6, 0.8).
  Tween::Path(drone, TweenPath({{0, 0, 0}, {0, 3, 4}}), options);
  Frames(30);
  f = drone->transform().forward();
  EXPECT_NEAR(f.y, 0.6f, 1e-4f);
  EXPECT_NEAR(f.z, 0.8f, 1e-4f);
}

TEST_F(PathTest, MoverPlaysPausesAndRestartsLikeABarrier) {
  GameObject* parent = GameObject::Create("Gate");
  // The offset parent separates local from world space: waypoints read as world positions would
  // pull the barrier away from x = 100.
  parent->transform().localPosition = Vec3(100, 0, 0);
  GameObject* barrier = GameObject::Create("Barrier", parent);
  auto* mover = barrier->AddComponent<PathMover>();
  mover->Waypoints = {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}};
  mover->Duration = 2.0f;
  mover->Local = true;
  mover->AutoPlay = false;
  mover->WaypointReached = [&](int i) { reached.push_back(i); };
  EXPECT_EQ(mover->PassDuration(), 2.0f);
  Frames(30);
  EXPECT_FALSE(mover->IsPlaying());

  // Open: play from the start and hold halfway (the barrier stands up); close: play on.
  mover->Rewind();
  mover->Restart();
  // The path is 4 m long, so one second at 2 m/s reaches the middle waypoint at the top.
  Frames(60);
  mover->Pause();
  EXPECT_NEAR(barrier->transform().localPosition.y, 2.0f, 1e-4f);
  EXPECT_NEAR(barrier->transform().position().x, 100.0f, 1e-4f);
  Frames(60);
  mover->Play();
  Frames(60);
  EXPECT_TRUE(mover->IsComplete());
  EXPECT_NEAR(barrier->transform().localPosition.y, 0.0f, 1e-4f);
  // The Rewind before Restart and the pause at waypoint 1 add no second report.
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  // Kept after the end, so it can open again.
  mover->Restart();
  Frames(30);
  EXPECT_NEAR(barrier->transform().localPosition.y, 1.0f, 1e-4f);

  // The mover is halfway through a pass when its object is destroyed, and the frames that follow
  // must run without it.
  GameObject::Destroy(barrier);
  Frames(5);
  EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(PathTest, MoverReadsItsFieldsFromData) {
  GameObject* go = GameObject::Create("Enemy");
  go->transform().SetPosition(Vec3(0, 0, -2));
  auto* mover = go->AddComponent<PathMover>();
  mover->FromJson(Json::parse(R"({"Waypoints": [[0, 0, 2], [4, 0, 2]], "Speed": 2, "LoopType": "Yoyo",
                                  "Loops": -1, "StartFromCurrent": true, "Easing": "Linear"})"));
  // StartFromCurrent puts the object's own position in front of the two listed waypoints. The path
  // is then 4 m + 4 m, which at speed 2 gives the 4 s pass below.
  EXPECT_EQ(mover->Path().Waypoints().size(), 3u);
  EXPECT_NEAR(mover->PassDuration(), 4.0f, 1e-4f);
  Frames(60 * 5);
  EXPECT_NEAR(go->transform().position().x, 2.0f, 1e-4f);  // 10 m: on the way back, halfway along
  EXPECT_TRUE(mover->IsPlaying());
  // An unknown field name throws instead of being skipped, so a misspelt key in the data cannot
  // pass unnoticed.
  EXPECT_THROW(mover->FromJson(Json::parse(R"({"Speeed": 2})")), std::invalid_argument);
  EXPECT_THROW(mover->FromJson(Json::parse(R"({"LoopType": "Bounce"})")), std::invalid_argument);
}
