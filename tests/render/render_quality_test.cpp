#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "engine/shape_renderer.hpp"
#include "offscreen_scene.hpp"
#include "render/render_quality.hpp"
#include "render/screenshot.hpp"
#include "render/surface_grain.hpp"

using namespace engine;

// What the graphics quality changes in a drawn frame: the materials' grain and wear show at High
// only, and the shadow map follows the quality from the next frame.
namespace {

struct RenderQualityTest : ::testing::Test, OffscreenScene {
  static constexpr int kW = 160, kH = 120;
  ShapeRenderer* ground = nullptr;

  void SetUp() override {
    ASSERT_TRUE(Open(kW, kH));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({60, 20, 0});
    sun->AddComponent<Light>()->Intensity = 1.0f;
    ground = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
    ground->Size = {40, 0.1f, 40};
    ground->Center = {0, -0.05f, 0};
    ground->Color = {0.4f, 0.4f, 0.42f, 1};
    // Straight down from 4 m: the ground fills the view.
    Camera* cam = GameObject::Create("View")->AddComponent<Camera>();
    cam->transform().localPosition = {0, 4, 0};
    cam->transform().SetLocalEulerAngles({90, 0, 0});
  }

  // The spread (standard deviation) of the pixels' brightness over the frame.
  double Spread() {
    engine.Frame();
    renderer.RenderFrame(engine, kW, kH);
    const std::vector<unsigned char> px = render::ReadFramebuffer(kW, kH);
    double sum = 0, squares = 0;
    const int n = kW * kH;
    for (int i = 0; i < n; ++i) {
      const double v = px[static_cast<std::size_t>(i) * 4] + px[static_cast<std::size_t>(i) * 4 + 1] + px[static_cast<std::size_t>(i) * 4 + 2];
      sum += v;
      squares += v * v;
    }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, squares / n - mean * mean));
  }
};

TEST_F(RenderQualityTest, SurfacesShowTheirMaterialOnlyAtHighQuality) {
  const ShapeRenderer::Material kinds[] = {ShapeRenderer::Material::Asphalt, ShapeRenderer::Material::Concrete,
                                           ShapeRenderer::Material::Grass, ShapeRenderer::Material::Paint};
  for (ShapeRenderer::Material m : kinds) {
    SCOPED_TRACE(static_cast<int>(m));
    ground->Surface = m;
    engine.Local<render::RenderQuality>().Level = render::Quality::Low;
    EXPECT_LT(Spread(), 2.0) << "a flat colour at Low";
    engine.Local<render::RenderQuality>().Level = render::Quality::High;
    EXPECT_GT(Spread(), 6.0) << "grain and wear at High";
  }
  // A plain surface stays flat at either quality.
  ground->Surface = ShapeRenderer::Material::Plain;
  EXPECT_LT(Spread(), 2.0);
}

TEST_F(RenderQualityTest, TheShadowMapFollowsTheQualityFromTheNextFrame) {
  Spread();
  EXPECT_EQ(renderer.ShadowMapSize(), render::ProfileOf(render::Quality::Low).ShadowMapSize);
  engine.Local<render::RenderQuality>().Level = render::Quality::High;
  Spread();
  EXPECT_EQ(renderer.ShadowMapSize(), render::ProfileOf(render::Quality::High).ShadowMapSize);
  EXPECT_GT(render::ProfileOf(render::Quality::High).ShadowMapSize, render::ProfileOf(render::Quality::Low).ShadowMapSize);
}

// Mirrors take turns at Low, one drawn a frame, so every frame pays for the same share; High draws
// each every frame. A mirror shows a change of the scene in the frame it is drawn in.
TEST_F(RenderQualityTest, MirrorsTakeTurnsAtLowAndAllDrawEachFrameAtHigh) {
  const char* names[] = {"mirror_a", "mirror_b", "mirror_c"};
  for (const char* name : names) {
    Camera* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->TargetTexture = name;
    cam->transform().localPosition = {0, 4, 0};
    cam->transform().SetLocalEulerAngles({90, 0, 0});
  }
  // How many mirrors show a red ground now.
  auto redMirrors = [&] {
    int red = 0;
    for (const char* name : names) {
      GLint w = 0, h = 0;
      glBindTexture(GL_TEXTURE_2D, renderer.TargetTexture(name));
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
      std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      const unsigned char* c = &px[(static_cast<std::size_t>(h / 2) * w + w / 2) * 4];
      red += c[0] > c[1] + 60 ? 1 : 0;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    return red;
  };
  const struct {
    render::Quality Level;
    std::vector<int> RedAfterEachFrame;
  } cases[] = {{render::Quality::Low, {1, 2, 3}}, {render::Quality::High, {3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level == render::Quality::High ? "High" : "Low");
    engine.Local<render::RenderQuality>().Level = c.Level;
    ground->Color = {0.4f, 0.4f, 0.42f, 1};
    for (int i = 0; i < 3; ++i) Spread();  // every mirror drawn grey
    ASSERT_EQ(redMirrors(), 0);
    ground->Color = {0.9f, 0.1f, 0.1f, 1};
    for (std::size_t frame = 0; frame < c.RedAfterEachFrame.size(); ++frame) {
      Spread();
      EXPECT_EQ(redMirrors(), c.RedAfterEachFrame[frame]) << "after frame " << frame + 1;
    }
  }
}

// Which passes and sizes each quality draws: Low, the software rasteriser's budget, casts no sun
// shadows and draws small mirrors one a frame, taking turns; High casts them and draws larger mirrors every frame.
TEST(QualityProfileTest, EachQualityDrawsItsOwnPasses) {
  const struct {
    render::Quality Level;
    int ShadowMapSize, MirrorWidth, MirrorHeight;
    int MirrorsPerFrame;
    bool Materials;
  } cases[] = {{render::Quality::Low, 0, 384, 192, 1, false}, {render::Quality::High, 2048, 768, 384, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Level == render::Quality::High ? "High" : "Low");
    const render::QualityProfile& p = render::ProfileOf(c.Level);
    EXPECT_EQ(p.ShadowMapSize, c.ShadowMapSize);
    EXPECT_EQ(p.MirrorWidth, c.MirrorWidth);
    EXPECT_EQ(p.MirrorHeight, c.MirrorHeight);
    EXPECT_EQ(p.MirrorsPerFrame, c.MirrorsPerFrame);
    EXPECT_EQ(p.Materials, c.Materials);
  }
}

// The noise repeats across the ground: its last column must run on into its first, or every
// tile's seam would draw a line over the lot.
TEST(SurfaceGrainTest, TilesWithoutASeamInEveryChannel) {
  constexpr int kSize = 64;
  const std::vector<unsigned char> g = render::MakeSurfaceGrain(kSize);
  auto at = [&](int x, int y, int c) { return static_cast<int>(g[(static_cast<std::size_t>(y) * kSize + x) * 4 + c]); };
  for (int c = 1; c < 4; ++c) {  // r carries per-texel grain on purpose
    SCOPED_TRACE(c);
    double seam = 0, inner = 0;
    for (int i = 0; i < kSize; ++i) {
      seam += std::abs(at(kSize - 1, i, c) - at(0, i, c)) + std::abs(at(i, kSize - 1, c) - at(i, 0, c));
      inner += std::abs(at(kSize / 2, i, c) - at(kSize / 2 + 1, i, c)) + std::abs(at(i, kSize / 2, c) - at(i, kSize / 2 + 1, c));
    }
    EXPECT_LT(seam, 3 * inner + 4 * kSize) << "a jump at the tile's edge";
  }
  // Made the same on every start.
  EXPECT_EQ(g, render::MakeSurfaceGrain(kSize));
}

}  // namespace
