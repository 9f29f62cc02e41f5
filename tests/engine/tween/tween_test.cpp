/*
 * Runs single tweens through the engine's frame loop and checks their values, callbacks and
 * lifetime. Most tests use FloatTo, which animates the fixture's value and counts starts, steps,
 * completes and kills; others move, turn or scale game objects. Frames advances 1/60 s at a time,
 * so a tween of one second ends on frame 60. The Tween handles only refer to running tweens, which
 * go on when a handle is dropped and which TweenManager can also pause or kill by target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"

using namespace engine;

namespace {
struct TweenTest : ::testing::Test {
  Engine engine;
  float value = 0;
  int completes = 0, kills = 0, starts = 0, steps = 0;

  // The lambdas capture this, so value is read when the tween asks for it and not when FloatTo is
  // called. The delay test depends on that.
  Tween FloatTo(float end, float seconds) {
    return Tween::Float([this] { return value; }, [this](float v) { value = v; }, end, seconds)
        .OnStart([this] { ++starts; })
        .OnStepComplete([this] { ++steps; })
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};
}  // namespace

TEST_F(TweenTest, RunsInGameTimeWithTheDefaultEaseAndEndsOnce) {
  Tween t = FloatTo(1.0f, 1.0f);
  Frames(30);
  EXPECT_NEAR(value, EaseValue(kDefaultEase, 0.5f), 1e-5f);
  EXPECT_NEAR(value, 0.75f, 1e-5f);  // the default is OutQuad
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-6f);
  Frames(30);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(starts, 1);
  // Auto-killed: the handle reads empty and every call on it does nothing.
  EXPECT_FALSE(t.IsActive());
  t.Restart();
  t.Complete();
  t.Kill(true);
  // Setters on an ended tween still return a handle, so a chain of calls stays valid and has no
  // effect.
  t.SetEase(Ease::InQuad).SetLoops(3);
  Frames(10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayWaitsBeforeStartingAndReadsTheStartValueThen) {
  Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(15);
  value = 4.0f;  // changed during the delay: the tween starts from here
  // The delay ends exactly on frame 30: the tween starts there with no time elapsed, so value is
  // still 4.
  Frames(15);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(value, 4.0f);
  Frames(30);
  // Halfway from 4 to 10. Had the start value been read at creation, this would be 5.
  EXPECT_NEAR(value, 7.0f, 1e-4f);
  EXPECT_FALSE(t.IsComplete());
  Frames(30);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopKinds) {
  // steps counts finished passes, the last one included. Incremental shifts each pass by the
  // distance of one: after 2.5 s it stands at 2 + 0.5. Yoyo at 75 frames is 0.25 s into its way
  // back, at 0.75. A pass that ends exactly on a frame shows its end value, so the endless Restart
  // reads 1 and not 0 at frame 600.
  struct Case {
    int loops;
    LoopType type;
    int frames;
    float expected;
    int steps;
    bool complete;
  } cases[] = {
      {2, LoopType::Restart, 90, 0.5f, 1, false},
      {2, LoopType::Restart, 120, 1.0f, 2, true},
      {2, LoopType::Yoyo, 90, 0.5f, 1, false},
      {2, LoopType::Yoyo, 75, 0.75f, 1, false},
      {2, LoopType::Yoyo, 120, 0.0f, 2, true},
      {3, LoopType::Yoyo, 180, 1.0f, 3, true},
      {3, LoopType::Incremental, 150, 2.5f, 2, false},
      {3, LoopType::Incremental, 180, 3.0f, 3, true},
      {-1, LoopType::Yoyo, 630, 0.5f, 10, false},
      {-1, LoopType::Restart, 600, 1.0f, 10, false},
  };
  for (const auto& c : cases) {
    value = 0;
    // The rows share the fixture's counters and value, so each must start from zero.
    completes = steps = 0;
    Tween t = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Frames(c.frames);
    const auto label = ::testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type) << ", "
                                            << c.frames << " frames";
    EXPECT_NEAR(value, c.expected, 1e-4f) << label;
    EXPECT_EQ(steps, c.steps) << label;
    EXPECT_EQ(completes, c.complete ? 1 : 0) << label;
    EXPECT_EQ(t.IsActive(), !c.complete) << label;
    // The rows that are still running would otherwise go on writing value during the next ones.
    t.Kill();
  }
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTweensButNotUnscaledOnes) {
  float real = 0;
  // The handle is dropped, yet the tween keeps running.
  FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
  Tween unscaled = Tween::Float([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
                       .SetEase(Ease::Linear)
                       .SetUnscaled();
  Frames(15);
  engine.time().SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(value, 0.25f, 1e-5f);
  EXPECT_NEAR(real, 0.75f, 1e-5f);
  // At half speed, 30 frames add 0.25 s of game time and bring value to 0.5. The unscaled tween
  // passes 1 s in the same stretch and stops exactly at its end value.
  engine.time().SetTimeScale(0.5f);
  Frames(30);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_FALSE(unscaled.IsActive());
}

TEST_F(TweenTest, TargetDestroyedKillsItsTweensSilently) {
  GameObject* go = GameObject::Create("Box");
  Tween move = Tween::Move(go, Vec3(10, 0, 0), 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Tween scale = Tween::Scale(go, 2.0f, 1.0f);
  Frames(10);
  EXPECT_GT(go->transform().position().x, 0.0f);
  GameObject::Destroy(go);
  Frames(60);  // the setters would write into a freed object
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_EQ(completes, 0);
  // OnKill stays silent as well: destroying the target drops the tweens without a callback, unlike
  // an explicit Kill.
  EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, KillingAllTweensOfATarget) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Tween::Move(a, Vec3(1), 1.0f);
  Tween scaleA = Tween::Scale(a, 3.0f, 1.0f).OnComplete([&] { ++completes; });
  Tween moveB = Tween::Move(b, Vec3(1), 1.0f);
  // No frame has run yet. Completing still applies the end values, and the return value counts the
  // tweens affected: the move and the scale of a, but not the move of b.
  EXPECT_EQ(TweenManager::Get().Kill(a, /*complete=*/true), 2);
  EXPECT_EQ(a->transform().localScale, Vec3(3.0f));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(scaleA.IsActive());
  EXPECT_TRUE(moveB.IsActive());
  EXPECT_EQ(TweenManager::Get().Pause(b), 1);
  Frames(10);
  EXPECT_EQ(b->transform().position(), Vec3(0));
}

TEST_F(TweenTest, OnCompleteFiresOnceWhateverEndsIt) {
  Tween t = FloatTo(1.0f, 1.0f).SetAutoKill(false);
  Frames(70);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsComplete());
  // The end was already reported, so neither call fires OnComplete again; Kill(true) adds only the
  // kill callback.
  t.Complete();
  t.Kill(true);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);

  completes = 0;
  Tween early = FloatTo(5.0f, 1.0f);
  Frames(5);
  // Complete applies the end value at once, without waiting for a frame, and the later frames do
  // not report the end a second time.
  early.Complete();
  EXPECT_EQ(value, 5.0f);
  Frames(60);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, GotoRewindAndRestart) {
  Tween t = FloatTo(2.0f, 2.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).SetAutoKill(false);
  // Each loop takes 2 s, 4 s in all. At 3 s the tween has gone up to 2 and come halfway back, to
  // 1.
  t.Goto(3.0f);  // a quarter back into the second loop
  EXPECT_NEAR(value, 1.0f, 1e-5f);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(t.CompletedLoops(), 1);
  // 3 s of 4 s over all loops; with false the share is that of the current loop, 1 s of 2 s.
  EXPECT_NEAR(t.ElapsedPercentage(), 0.75f, 1e-6f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.5f, 1e-6f);
  EXPECT_EQ(steps, 0);  // jumps call nothing
  Frames(30);
  EXPECT_NEAR(value, 1.0f, 1e-5f);  // paused

  t.Play();
  // Play goes on from where Goto left the tween: 3.5 s in, value is 0.5.
  Frames(30);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  t.Rewind();
  EXPECT_EQ(value, 0.0f);
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  Frames(60);
  EXPECT_NEAR(value, 1.0f, 1e-5f);
  t.Goto(10.0f);  // past the end: complete, no callback
  EXPECT_TRUE(t.IsComplete());
  // The jump is limited to the end of the last loop, and a Yoyo with two loops ends at its start
  // value.
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(completes, 0);
  // Restart plays the tween again but does not report a second start.
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, RelativeMovesAndRotations) {
  GameObject* go = GameObject::Create("Car");
  go->transform().localPosition = Vec3(1, 2, 3);
  // The target is an offset from the start: z goes from 3 to 13 while x stays at 1.
  Tween::LocalMove(go, Vec3(0, 0, 10), 1.0f).SetRelative().SetEase(Ease::Linear);
  // Beyond 360: two whole turns about y; Fast takes the short way to 270 (that is -90).
  GameObject* wheel = GameObject::Create("Wheel");
  Tween::LocalRotate(wheel, Vec3(0, 720, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  GameObject* door = GameObject::Create("Door");
  Tween::Rotate(door, Vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
  Frames(15);
  // A quarter of 720 degrees is 180. The door has turned a quarter of -90, which reads as 337.5
  // because angles are given from 0 to 360.
  EXPECT_NEAR(wheel->transform().localEulerAngles().y, 180.0f, 1e-2f);
  EXPECT_NEAR(door->transform().eulerAngles().y, 360.0f - 22.5f, 1e-2f);
  Frames(45);
  const Vec3 p = go->transform().localPosition;
  EXPECT_NEAR(p.z, 13.0f, 1e-4f);
  EXPECT_NEAR(p.x, 1.0f, 1e-6f);
  // The absolute value is needed because q and -q are the same rotation; after two whole turns the
  // wheel is back at identity.
  EXPECT_NEAR(glm::abs(glm::dot(wheel->transform().localRotation, Quat(1, 0, 0, 0))), 1.0f, 1e-4f);
  EXPECT_NEAR(door->transform().eulerAngles().y, 270.0f, 1e-2f);
}

TEST_F(TweenTest, ColoursCurvesAndTweensMadeInCallbacks) {
  Vec4 colour(1, 1, 1, 1);
  Tween::To([&] { return colour; }, [&](Vec4 c) { colour = c; }, Vec4(1, 0, 0, 0), 1.0f)
      .SetEase(AnimationCurve::EaseInOut())
      .OnComplete([&] {
        // A tween started from a callback runs from the next step on.
        Tween::Virtual(0, 1, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear);
      });
  Frames(15);
  // Alpha falls from 1 to 0, so it has lost the curve's value at a quarter, 0.15625.
  EXPECT_NEAR(colour.a, 1.0f - 0.15625f, 1e-5f);
  Frames(45);
  EXPECT_EQ(colour, Vec4(1, 0, 0, 0));
  // The new tween takes no share of the frame that created it; 15 more frames are half of its 0.5
  // s.
  EXPECT_EQ(value, 0.0f);
  Frames(15);
  EXPECT_NEAR(value, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationAndDelayedCalls) {
  FloatTo(3.0f, 0.0f);
  int called = 0;
  Tween call = Tween::DelayedCall(0.5f, [&] { ++called; });
  engine.Frame();
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(completes, 1);
  // 29 frames have run by now, one short of the 0.5 s delay.
  Frames(28);
  EXPECT_EQ(called, 0);
  engine.Frame();
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenTest, TweensMadeInAnUpdateGetThatFramesTime) {
  // The first tween of the run also installs the manager, in the middle of the frame.
  struct Starter : Component {
    std::function<void()> Fn;
    void Update() override {
      // Fn is emptied before the call, so it runs on the first Update only. The exchanged function
      // lives on as a temporary until the call returns.
      if (Fn) std::exchange(Fn, nullptr)();
    }
  };
  float real = 0;
  GameObject::Create("Starter")->AddComponent<Starter>()->Fn = [&] {
    Tween::Virtual(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled();
    Tween::Virtual(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
  };
  Frames(30);
  // The tweens were created during the first of the 30 frames, so reaching 0.5 means that frame
  // counted in full, in game time and in unscaled time alike.
  EXPECT_NEAR(value, 0.5f, 1e-5f);
  EXPECT_NEAR(real, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ManagerBelongsToItsEngine) {
  // Install hands back the same manager that Get then finds, tied to the engine passed in.
  TweenManager* first = &TweenManager::Install(engine);
  EXPECT_EQ(first, &TweenManager::Get());
  EXPECT_EQ(&first->OwnerEngine(), &engine);
}
