#include <gtest/gtest.h>

#include <cstdlib>

#include "autopilot/autopilot_driver.hpp"
#include "engine/engine.hpp"
#include "game/flow/game_manager.hpp"
#include "game/vehicle/cars.hpp"
#include "game/app/scenario_fixture.hpp"
#include "render/gl_window.hpp"
#include "render/render_system.hpp"
#include "render/screenshot.hpp"

namespace {

// The taxi city drawn offscreen with the real renderer from the chase view while the autopilot
// drives a fare, as a player sees it.
struct CityScreenshotTest : ScenarioFixture {
  static constexpr int W = 960, H = 540;
  render::GlWindow window;
  std::unique_ptr<render::RenderSystem> renderer;

  // The window first, as the game does when it renders; the game process after it.
  void SetUp() override {
    render::WindowOptions o;
    o.Offscreen = true;
    o.Width = W;
    o.Height = H;
    opened = window.Open(o);
    ScenarioFixture::SetUp();
    if (!opened) return;
    renderer = std::make_unique<render::RenderSystem>(window);
    opened = renderer->Init();
  }
  bool opened = false;
};

}  // namespace

TEST_F(CityScreenshotTest, MidFareTheRouteLineLeadsOnFromTheTaxi) {
  ASSERT_TRUE(opened) << "no offscreen GL context";
  ASSERT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},{"play":{"type":"Vodid","level":2}},
      {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10}])"),
            app::ScenarioRunner::Passed)
      << out.str();
  // Eight seconds into the fare the taxi is on its way up the street.
  autopilot::AutopilotDriver driver;
  for (int f = 0; f < 8 * 60; ++f) {
    driver.Tick();
    game->Engine().Frame(1.0 / 60.0);
  }
  ASSERT_EQ(driver.Result(), autopilot::DriverResult::Running) << driver.Reason();
  renderer->Draw(game->Engine());
  const auto px = render::ReadFramebuffer(W, H);
  ASSERT_EQ(px.size(), static_cast<std::size_t>(W) * H * 4);
  if (const char* shot = std::getenv("PARKORA_CITY_SHOT")) render::SavePng(shot, W, H, px);
  // The cyan ribbon shows ahead of the taxi: above the car's middle on the screen, not at its edges.
  int cyanAhead = 0, cyanElsewhere = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const unsigned char* p = &px[(static_cast<std::size_t>(y) * W + x) * 4];
      if (!(p[0] < 90 && p[1] > 180 && p[2] > 180)) continue;
      const bool ahead = y < H / 2 && x > W / 4 && x < 3 * W / 4;  // rows are stored top first
      ++(ahead ? cyanAhead : cyanElsewhere);
    }
  EXPECT_GT(cyanAhead, 200);
  EXPECT_LT(cyanElsewhere, cyanAhead);
}
