#include <gtest/gtest.h>

#include <vector>

#include "engine/shape_renderer.hpp"
#include "offscreen_scene.hpp"
#include "render/render_quality.hpp"
#include "render/screenshot.hpp"

using namespace engine;

// A caster that has stood still for a while and then moves, or goes, takes its shadow along in
// the very frame it does: no shadow is left behind from an earlier frame.
namespace {

struct ShadowTest : ::testing::Test, OffscreenScene {
  static constexpr int kW = 200, kH = 200;
  GameObject* box = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Open(kW, kH));
    // The sun's shadows are drawn at High only.
    engine.Local<render::RenderQuality>().Level = render::Quality::High;
    RenderSettings::AmbientIntensity = 0.3f;
    // The sun straight overhead, so a box's shadow lies right under it.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({90, 0, 0});
    sun->AddComponent<Light>()->Intensity = 1.2f;
    auto* ground = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
    ground->Size = {60, 0.1f, 60};
    ground->Center = {0, -0.05f, 0};
    ground->Color = {0.7f, 0.7f, 0.7f, 1};
    // A flat slab held up high: its shadow shows on the ground around where the camera looks.
    box = GameObject::Create("Slab");
    box->transform().localPosition = {-3, 4, 0};
    auto* slab = box->AddComponent<ShapeRenderer>();
    slab->Size = {2, 0.2f, 2};
    slab->Color = {0.2f, 0.3f, 0.8f, 1};
    // Looking straight down from 3 m, under the slab: only the ground and the shadow are in view.
    Camera* cam = GameObject::Create("View")->AddComponent<Camera>();
    cam->FieldOfView = 60;
    cam->transform().localPosition = {0, 3, 0};
    cam->transform().SetLocalEulerAngles({90, 0, 0});
  }
  void TearDown() override { RenderSettings::AmbientIntensity = 1; }

  // Ground brightness (r+g+b) under world point (x, 0, 0), after one frame.
  int GroundAt(float x) {
    engine.Frame();
    renderer.RenderFrame(engine, kW, kH);
    const std::vector<unsigned char> px = render::ReadFramebuffer(kW, kH);
    // 3 m above the ground with a 60° view: the ground spans about ±1.73 m across.
    const int col = static_cast<int>((x / 1.732f * 0.5f + 0.5f) * kW);
    const unsigned char* p = &px[(static_cast<std::size_t>(kH / 2) * kW + col) * 4];
    return p[0] + p[1] + p[2];
  }
  void Settle() {
    for (int i = 0; i < 40; ++i) GroundAt(0);
  }
};

TEST_F(ShadowTest, AStillCasterThatMovesTakesItsShadowAtOnce) {
  box->transform().localPosition = {-1, 4, 0};  // shadow over x in [-2, 0]
  Settle();
  const int lit = GroundAt(1.2f), shaded = GroundAt(-1.0f);
  ASSERT_GT(lit, shaded + 60) << "no shadow under the slab";
  box->transform().localPosition = {1, 4, 0};  // now over x in [0, 2]
  EXPECT_GT(GroundAt(-1.0f), shaded + 60) << "the old shadow stayed behind";
  EXPECT_LT(GroundAt(1.2f), lit - 60) << "the shadow did not follow";
}

TEST_F(ShadowTest, ACasterSwitchedOffLeavesNoShadow) {
  box->transform().localPosition = {-1, 4, 0};
  Settle();
  const int shaded = GroundAt(-1.0f);
  box->GetComponent<ShapeRenderer>()->SetEnabled(false);
  EXPECT_GT(GroundAt(-1.0f), shaded + 60);
}

// Each quality either casts the slab's shadow on the ground or leaves the ground lit, and a
// change of quality shows from the next frame, both ways.
TEST_F(ShadowTest, TheSunCastsShadowsOnlyAtAQualityThatHasThem) {
  box->transform().localPosition = {-1, 4, 0};
  Settle();
  const int lit = GroundAt(1.2f);
  const struct {
    render::Quality Level;
    bool Shaded;
  } cases[] = {{render::Quality::Low, false}, {render::Quality::High, true}, {render::Quality::Low, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level == render::Quality::High ? "High" : "Low");
    engine.Local<render::RenderQuality>().Level = c.Level;
    const int under = GroundAt(-1.0f);
    if (c.Shaded)
      EXPECT_LT(under, lit - 60) << "no shadow under the slab";
    else
      EXPECT_GE(under, lit - 6) << "a shadow where the quality casts none";
  }
}

}  // namespace
