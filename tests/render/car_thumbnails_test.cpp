#include "game/ui/car_thumbnails.hpp"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <vector>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "game/data/car_models.hpp"
#include "game/vehicle/car_spec.hpp"
#include "render/gl_window.hpp"
#include "render/render_system.hpp"
#include "support/shipped_content.hpp"

// The garage's pictures are photographs of the models, taken once a run: every car gets a picture
// of its own with the car in it, the studio goes after it has taken them, and a second visit to
// the menu takes none again.
namespace {

struct CarThumbnailsTest : ::testing::Test {
  render::GlWindow window;
  std::unique_ptr<render::RenderSystem> renderer;
  engine::Engine engine;

  void SetUp() override {
    render::WindowOptions o;
    o.Offscreen = true;
    o.Width = 320;
    o.Height = 180;
    ASSERT_TRUE(window.Open(o));
    renderer = std::make_unique<render::RenderSystem>(window);
    ASSERT_TRUE(renderer->Init());
    ASSERT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile()));
    // Two cars of different styles and colours are enough to tell the pictures apart.
    CarModels::SetCatalogue({CarConfig{0}, CarConfig{1}});
  }
  void TearDown() override { CarModels::SetCatalogue({}); }

  void Frame() {
    engine.Frame();
    renderer->Draw(engine);
  }

  std::vector<unsigned char> Picture(int id) {
    const unsigned tex = renderer->Scene().TargetTexture("car_thumb_" + std::to_string(id));
    EXPECT_NE(tex, 0u) << "no picture of car " << id;
    std::vector<unsigned char> px(384 * 192 * 4);
    if (!tex) return px;
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return px;
  }
};

// Share of the picture that stands out from its corner (the background): the car and its plate.
float Covered(const std::vector<unsigned char>& px) {
  int hit = 0;
  for (std::size_t i = 0; i < px.size(); i += 4)
    hit += std::abs(px[i] - px[0]) + std::abs(px[i + 1] - px[1]) + std::abs(px[i + 2] - px[2]) > 40;
  return static_cast<float>(hit) / static_cast<float>(px.size() / 4);
}

TEST_F(CarThumbnailsTest, EachCarIsPhotographedOnceIntoItsOwnPictureAndTheStudioGoes) {
  ASSERT_NE(CarThumbnailStudio::Open(nullptr), nullptr);
  Frame();
  const std::vector<unsigned char> first = Picture(0), second = Picture(1);
  // The car fills a good part of its picture, against the background in the corner.
  EXPECT_GT(Covered(first), 0.15f);
  EXPECT_GT(Covered(second), 0.15f);
  int differing = 0;
  for (std::size_t i = 0; i < first.size(); i += 4)
    differing += std::abs(first[i] - second[i]) + std::abs(first[i + 1] - second[i + 1]) +
                     std::abs(first[i + 2] - second[i + 2]) > 30;
  EXPECT_GT(differing, 384 * 192 / 20) << "two different cars, the same picture";

  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(engine.Find("CarThumbnailStudio"), nullptr) << "the studio stayed after its pictures";
  EXPECT_NE(renderer->Scene().TargetTexture("car_thumb_1"), 0u) << "the pictures went with it";
  EXPECT_EQ(CarThumbnailStudio::Open(nullptr), nullptr) << "the pictures were taken again";
}

}  // namespace
