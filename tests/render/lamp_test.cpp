#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/shape_renderer.hpp"
#include "offscreen_scene.hpp"
#include "render/render_quality.hpp"
#include "render/screenshot.hpp"

using namespace engine;

// Lamps are lit by a loop compiled for their count. Each of eight lamps over a dark lot must
// light its own pool on the ground, whatever its place in the list, at High; Low lights with the
// four nearest the camera only.
namespace {

struct LampTest : ::testing::Test, OffscreenScene {
  static constexpr int kW = 320, kH = 80;
  void SetUp() override { ASSERT_TRUE(Open(kW, kH)); }
  void TearDown() override { RenderSettings::AmbientIntensity = 1; }
};

TEST_F(LampTest, EachQualityLightsItsNearestLampsPools) {
  RenderSettings::AmbientIntensity = 0;
  auto* ground = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
  ground->Size = {80, 0.1f, 20};
  ground->Center = {0, -0.05f, 0};
  ground->Color = {0.6f, 0.6f, 0.6f, 1};
  // Lamps 4 m apart, 3 m up, pointing down, along x from -14 to +14.
  for (int i = 0; i < 8; ++i) {
    GameObject* o = GameObject::Create("Lamp");
    o->transform().localPosition = {-14.0f + 4.0f * i, 3, 0};
    o->transform().SetLocalEulerAngles({90, 0, 0});
    auto* l = o->AddComponent<Light>();
    l->Type = Light::Kind::Spot;
    l->Range = 5;
    l->SpotAngle = 50;
  }
  // From high above, looking straight down the y axis, +x to the right.
  Camera* cam = GameObject::Create("View")->AddComponent<Camera>();
  cam->FieldOfView = 16;
  cam->transform().localPosition = {0, 52, 0};
  cam->transform().SetLocalEulerAngles({90, 0, 0});
  // At Low the camera, above x = 0, takes the lamps at x = -6, -2, 2 and 6.
  const struct {
    render::Quality Level;
    float LitWithin;  // lamps this far from the middle light their pools, the others none
  } cases[] = {{render::Quality::High, 14}, {render::Quality::Low, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level == render::Quality::High ? "High" : "Low");
    engine.Local<render::RenderQuality>().Level = c.Level;
    engine.Frame();
    renderer.RenderFrame(engine, kW, kH);
    const std::vector<unsigned char> px = render::ReadFramebuffer(kW, kH);
    // The ground's brightness at world x on the middle row (the view spans about ±29 m across).
    auto brightness = [&](float x) {
      const int col = static_cast<int>((x / 29.2f * 0.5f + 0.5f) * kW);
      const unsigned char* p = &px[(static_cast<std::size_t>(kH / 2) * kW + col) * 4];
      return p[0] + p[1] + p[2];
    };
    for (int i = 0; i < 8; ++i) {
      const float x = -14.0f + 4.0f * i;
      if (std::fabs(x) <= c.LitWithin)
        EXPECT_GT(brightness(x), brightness(x + 2.0f) + 60) << "lamp " << i << " lights no pool";
      else
        EXPECT_LT(brightness(x), brightness(x + 2.0f) + 20) << "lamp " << i << " lights a pool";
    }
  }
}

}  // namespace
