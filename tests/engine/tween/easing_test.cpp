/*
 * Checks the easing functions against tabled values and AnimationCurve against values worked out
 * by hand. The first test sends each row of kCases through EaseValue and the name lookup, and the
 * second varies the parameters of the Back and Elastic kinds. The curve tests then cover
 * evaluation inside a segment, times outside the keys, key insertion and reading from JSON. No
 * engine is created, since easings and curves are evaluated directly from a time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/animation_curve.hpp"
#include "engine/tween/easing.hpp"

using namespace engine;

namespace {
struct EaseCase {
  Ease ease;
  float quarter;  // value at t = 0.25
  float half;     // value at t = 0.5
};

// Reference values from the closed forms of the standard (Penner) easings.
const EaseCase kCases[] = {
    {Ease::Linear, 0.25f, 0.5f},
    {Ease::InSine, 0.0761205f, 0.2928932f},
    {Ease::OutSine, 0.3826834f, 0.7071068f},
    {Ease::InOutSine, 0.1464466f, 0.5f},
    {Ease::InQuad, 0.0625f, 0.25f},
    {Ease::OutQuad, 0.4375f, 0.75f},
    {Ease::InOutQuad, 0.125f, 0.5f},
    {Ease::InCubic, 0.015625f, 0.125f},
    {Ease::OutCubic, 0.578125f, 0.875f},
    {Ease::InOutCubic, 0.0625f, 0.5f},
    {Ease::InQuart, 0.00390625f, 0.0625f},
    {Ease::OutQuart, 0.68359375f, 0.9375f},
    {Ease::InOutQuart, 0.03125f, 0.5f},
    {Ease::InQuint, 0.0009765625f, 0.03125f},
    {Ease::OutQuint, 0.7626953f, 0.96875f},
    {Ease::InOutQuint, 0.015625f, 0.5f},
    {Ease::InExpo, 0.0055243f, 0.03125f},
    {Ease::OutExpo, 0.8232233f, 0.96875f},
    {Ease::InOutExpo, 0.015625f, 0.5f},
    {Ease::InCirc, 0.0317542f, 0.1339746f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, 0.0669873f, 0.5f},
    {Ease::InElastic, -0.0055243f, -0.015625f},
    {Ease::OutElastic, 0.9116117f, 1.015625f},
    {Ease::InOutElastic, 0.0119694f, 0.5f},
    {Ease::InBack, -0.0641365f, -0.0876975f},
    {Ease::OutBack, 0.8174097f, 1.0876975f},
    {Ease::InOutBack, -0.0996818f, 0.5f},
    {Ease::InBounce, 0.0273438f, 0.234375f},
    {Ease::OutBounce, 0.4726562f, 0.765625f},
    {Ease::InOutBounce, 0.1171875f, 0.5f},
};
}  // namespace

TEST(Easing, EndpointsAndKnownPoints) {
  for (const auto& c : kCases) {
    const std::string name(EaseName(c.ease));
    // The Back and Elastic rows hold only for the default parameters. InBack at 0.5 is (1 - s) / 8
    // for overshoot s, so the tabled -0.0876975 needs s = 1.70158.
    const EaseParams params = EaseParams::DefaultsFor(c.ease);
    EXPECT_NEAR(EaseValue(c.ease, 0.0f, params), 0.0f, 1e-5f) << name;
    EXPECT_NEAR(EaseValue(c.ease, 1.0f, params), 1.0f, 1e-5f) << name;
    // The InOut rows all give 0.5 at the midpoint, so for them the quarter value carries the check
    // on the curve's shape.
    EXPECT_NEAR(EaseValue(c.ease, 0.25f, params), c.quarter, 2e-5f) << name;
    EXPECT_NEAR(EaseValue(c.ease, 0.5f, params), c.half, 2e-5f) << name;
    EXPECT_EQ(EaseFromName(name), c.ease) << name;
  }
  EXPECT_EQ(EaseFromName("NoSuchEase"), std::nullopt);
}

TEST(Easing, BackOvershootAndElasticShapeAreAdjustable) {
  // With overshoot 0 a Back easing is a plain cubic.
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, {0.0f, 0.0f}), 0.125f, 1e-6f);
  // OutBack is 1 + (s + 1)(t - 1)^3 + s(t - 1)^2. At t = 0.8 an overshoot of 3 gives 1 - 0.032 +
  // 0.12 = 1.088, against about 1.046 for the default.
  EXPECT_LT(EaseValue(Ease::OutBack, 0.8f, {3.0f, 0.0f}), 1.2f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f, {3.0f, 0.0f}), EaseValue(Ease::OutBack, 0.8f));
  // A longer period swings fewer times: the first peak comes later.
  EXPECT_NE(EaseValue(Ease::OutElastic, 0.3f, {1.0f, 0.6f}), EaseValue(Ease::OutElastic, 0.3f, {1.0f, 0.3f}));
}

TEST(AnimationCurve, PresetsAndHermiteSegments) {
  // Start time and value, then end time and value: the slope is 8 / 4 = 2, so time 1 gives 4 and
  // time 3 gives 8.
  const AnimationCurve linear = AnimationCurve::Linear(0, 2, 4, 10);
  EXPECT_NEAR(linear.Evaluate(1), 4.0f, 1e-5f);
  EXPECT_NEAR(linear.Evaluate(3), 8.0f, 1e-5f);

  const AnimationCurve smooth = AnimationCurve::EaseInOut();
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep

  // A rise with tangents: h(s) = h00*v0 + h10*dt*out0 + h01*v1 + h11*dt*in1 at s = 0.5 over dt = 2.
  const AnimationCurve bump({{0, 0, 0, 4}, {2, 1, -2, 0}});
  // Tangents are slopes per unit of time, hence the factor dt. The terms are 0 + 1 + 0.5 + 0.5 =
  // 2, above both keys.
  EXPECT_NEAR(bump.Evaluate(1), 0.5f * 0 + 0.125f * 2 * 4 + 0.5f * 1 + (-0.125f) * 2 * -2, 1e-5f);

  // An infinite tangent holds the value up to the next key.
  const AnimationCurve stepped({{0, 1, 0, INFINITY}, {1, 5, 0, 0}});
  EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);

  // Without keys the result is 0; a single key gives its value even at a time before it.
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
  EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).Evaluate(-1), 7.0f);
}

TEST(AnimationCurve, WrapModes) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  struct Case {
    WrapMode mode;
    float time, expected;
  } cases[] = {
      {WrapMode::Clamp, 1.75f, 1.0f},  {WrapMode::Clamp, -0.5f, 0.0f},  {WrapMode::Loop, 1.25f, 0.25f},
      {WrapMode::Loop, -0.25f, 0.75f}, {WrapMode::PingPong, 1.25f, 0.75f}, {WrapMode::PingPong, 2.25f, 0.25f},
      {WrapMode::PingPong, -0.25f, 0.25f},
  };
  for (const auto& k : cases) {
    // Setting both modes lets one row test a time on either side of the keys. The curve equals
    // time on 0..1, so the expected value is the wrapped time itself: 2.25 in PingPong has gone
    // out and back and stands at 0.25.
    c.PreWrapMode = c.PostWrapMode = k.mode;
    EXPECT_NEAR(c.Evaluate(k.time), k.expected, 1e-5f) << static_cast<int>(k.mode) << " at " << k.time;
  }
}

TEST(AnimationCurve, KeysStayOrderedAndReadFromJson) {
  AnimationCurve c;
  c.AddKey({1, 10, 0, 0});
  c.AddKey({0, 0, 0, 0});
  // The returned index is the place in time order: the key at 0 was added later but sorts before
  // this one.
  EXPECT_EQ(c.AddKey({1, 20, 0, 0}), 1);  // same time: replaced
  ASSERT_EQ(c.Keys().size(), 2u);
  EXPECT_EQ(c.Keys()[1].Value, 20.0f);

  const auto j = Json::parse(R"({"Keys": [[0, 0, 0, 1], {"Time": 1, "Value": 1, "InTangent": 1}],
                                  "PostWrapMode": "Loop"})");
  const AnimationCurve read = AnimationCurve::FromJson(j);
  // The tangents on both sides of the segment are 1, which makes it a straight line; below, 1.5
  // loops back to 0.5.
  EXPECT_NEAR(read.Evaluate(0.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(read.Evaluate(1.5f), 0.5f, 1e-5f);
  EXPECT_THROW(AnimationCurve::FromJson(Json::parse(R"({"Keys": [[0]]})")), std::invalid_argument);
  EXPECT_THROW(AnimationCurve::FromJson(Json::parse(R"({"Keys": [], "PreWrapMode": "Bounce"})")),
               std::invalid_argument);
}
