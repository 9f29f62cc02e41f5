/*
 * Plays sequences of float tweens frame by frame and checks their values, callback order and
 * lifetime. The fixture's To builds linear tweens that write a float and log their start and end
 * in events, so a test can compare the order in which things ran. Frames drives the engine by 1/60
 * s a frame, which makes 30 frames half a second. Items have to be added before the sequence
 * starts running, as the last test shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/tween/sequence.hpp"

using namespace engine;

namespace {
struct SequenceTest : ::testing::Test {
  Engine engine;
  float a = 0, b = 0;
  std::vector<std::string> events;

  // v is captured by reference and must outlive the tween; name is copied into the callbacks.
  Tween To(float& v, float end, float seconds, const std::string& name) {
    return Tween::Float([&v] { return v; }, [&v](float x) { v = x; }, end, seconds)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { events.push_back(name + ".start"); })
        .OnComplete([this, name] { events.push_back(name + ".done"); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};
}  // namespace

TEST_F(SequenceTest, ItemsPlayAtTheirPlaceOnTheTimeline) {
  // A popup: the panel scales in, the dimmer fades with it, a pause, then a callback.
  Sequence s = Sequence::Create();
  s.Append(To(a, 1, 0.5f, "scale"))
      .Join(To(b, 1, 0.25f, "fade"))
      .AppendInterval(0.5f)
      .AppendCallback([this] { events.push_back("shown"); })
      .Append(To(a, 0, 0.5f, "back"));
  s.OnComplete([this] { events.push_back("seq.done"); });
  // 0.5 + 0.5 + 0.5: the joined fade starts with the scale and ends before it, so it adds nothing.
  EXPECT_NEAR(s.Duration(), 1.5f, 1e-6f);

  Frames(15);  // 0.25 s
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_EQ(b, 1.0f);
  Frames(30);  // 0.75 s: in the pause
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"scale.start", "fade.start", "fade.done", "scale.done"}));
  Frames(15);  // 1.0 s: the callback and the last tween begin
  EXPECT_EQ(events.back(), "back.start");
  // The callback and the tween both fall at 1.0 s and run in the order they were appended.
  EXPECT_EQ(events[events.size() - 2], "shown");
  Frames(30);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(events.back(), "seq.done");
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsRunTheTimelineBackwards) {
  int calls = 0;
  Sequence s = Sequence::Create();
  s.Append(To(a, 1, 1, "up")).InsertCallback(0.5f, [&] { ++calls; });
  s.SetLoops(2, LoopType::Yoyo);
  Frames(90);
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  // The second call lands on frame 90 itself: 1.5 s is the 0.5 s mark on the way back.
  EXPECT_EQ(calls, 2);  // once each way
  Frames(30);
  EXPECT_EQ(a, 0.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayTheItemsFromTheirStart) {
  Sequence s = Sequence::Create();
  s.Append(To(a, 1, 0.5f, "x")).SetLoops(3);
  Frames(45);
  // 0.75 s is halfway through the second pass, so one completion has been logged so far.
  EXPECT_NEAR(a, 0.5f, 1e-5f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "x.done"), 1);
  Frames(45);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(std::count(events.begin(), events.end(), "x.done"), 3);
}

TEST_F(SequenceTest, GotoRewindAndKill) {
  Tween first = To(a, 2, 1, "first");
  Sequence s = Sequence::Create();
  s.Append(first).Append(To(a, 4, 1, "second")).SetAutoKill(false);
  s.Goto(1.5f);
  // The second tween starts from the 2 where the first one ends, though no frame has run: halfway
  // from 2 to 4 is 3.
  EXPECT_NEAR(a, 3.0f, 1e-5f);
  EXPECT_TRUE(events.empty());  // jumps call nothing
  s.Goto(0.5f);
  EXPECT_NEAR(a, 1.0f, 1e-5f);
  s.Rewind();
  EXPECT_EQ(a, 0.0f);
  // An item belongs to its sequence: its own handle reads state but does not steer it.
  first.Complete();
  EXPECT_EQ(a, 0.0f);
  EXPECT_TRUE(first.IsActive());
  s.Kill();
  EXPECT_FALSE(first.IsActive());
  Frames(5);
  EXPECT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, RefusesItemsAfterItStartedAndTweensAlreadyRunning) {
  // Log lines are kept outside the fixture, so earlier ones could upset the count of warnings
  // below.
  Log::ClearLines();
  Tween running = To(b, 1, 1, "running");
  Frames(1);
  Sequence s = Sequence::Create();
  s.Append(running);  // already started on its own
  s.Append(To(a, 1, 0.5f, "ok"));
  Frames(1);
  float late = 0;
  s.Append(To(late, 5, 0.5f, "late"));  // refused: it plays on its own instead
  // Neither refused tween takes up time in the sequence; only the 0.5 s item counts.
  EXPECT_NEAR(s.Duration(), 0.5f, 1e-6f);
  EXPECT_TRUE(running.IsPlaying());
  Frames(60);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(late, 5.0f);
  int warnings = 0;
  for (const auto& line : Log::Lines())
    if (line.find("tween sequence") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 2);
}
