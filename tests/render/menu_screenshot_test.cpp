#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/menu_fixture.hpp"
#include "game/ui/new_panel_play.hpp"
#include "render/gl_window.hpp"
#include "render/render_system.hpp"
#include "render/screenshot.hpp"

namespace {
struct Pixel {
  int r, g, b;
};

// The menu drawn offscreen with the real renderer, as a player would see it.
struct MenuScreenshotTest : MenuTest {
  static constexpr int W = 960, H = 540;
  render::GlWindow window;
  std::unique_ptr<render::RenderSystem> renderer;

  bool Open() {
    render::WindowOptions o;
    o.Offscreen = true;
    o.Width = W;
    o.Height = H;
    if (!window.Open(o)) return false;
    engine.input().ScreenSize = engine::Vec2(W, H);
    renderer = std::make_unique<render::RenderSystem>(window);
    // Not installed into the frame: drawn only when grabbed, as a software rasteriser makes every
    // drawn frame costly.
    return renderer->Init();
  }
  std::vector<unsigned char> Grab(const char* envName) {
    engine.Frame();
    renderer->Draw(engine);
    auto px = render::ReadFramebuffer(W, H);
    if (const char* out = std::getenv(envName)) render::SavePng(out, W, H, px);
    return px;
  }
  // The pixel at a screen point (origin bottom-left), from rows stored top first.
  static Pixel At(const std::vector<unsigned char>& px, engine::Vec2 screen) {
    const int x = static_cast<int>(screen.x), y = H - 1 - static_cast<int>(screen.y);
    const unsigned char* p = &px[(static_cast<std::size_t>(y) * W + x) * 4];
    return {p[0], p[1], p[2]};
  }
  engine::Vec2 Centre(const std::string& path) { return engine::ui::RequireRect(*Node(path)).ScreenCenter(); }
};

const char* kGrid = "Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/";
}  // namespace

TEST_F(MenuScreenshotTest, MenuAndLevelGridAreDrawn) {
  ASSERT_TRUE(Open());
  Player().ParkingMaxLevel = 5;
  GameContext::SetCurrentParking(3);
  LoadMenu();
  engine.RunSeconds(1.0);
  const auto menu = Grab("PARKORA_MENU_SHOT");
  // Not blank: many distinct colours across the frame (stage, bars, buttons, text).
  std::set<int> colours;
  for (int y = 0; y < H; y += 6)
    for (int x = 0; x < W; x += 6) {
      const unsigned char* p = &menu[(static_cast<std::size_t>(y) * W + x) * 4];
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
    }
  EXPECT_GT(colours.size(), 60u);
  // The play button is green where it stands.
  const Pixel play = At(menu, Centre("Canvas/MenuMain/BottomBar/ButtonPlay") + engine::Vec2(-80, 30));
  EXPECT_GT(play.g, play.r + 60);
  EXPECT_GT(play.g, play.b + 60);

  New_PanelPlay::Instance()->Show();
  engine.RunSeconds(1.0);
  const auto grid = Grab("PARKORA_GRID_SHOT");
  // Sample above each tile's number: the current level is orange, a passed one green, a locked one slate.
  const auto corners = engine::ui::RequireRect(*Node(std::string(kGrid) + "Slot_3")).ScreenCorners();
  const engine::Vec2 up(0, 0.3f * (corners[1].y - corners[0].y));
  const Pixel current = At(grid, Centre(std::string(kGrid) + "Slot_3") + up);
  EXPECT_GT(current.r, 200);
  EXPECT_GT(current.r, current.g + 40);
  EXPECT_GT(current.g, current.b + 40);
  const Pixel passed = At(grid, Centre(std::string(kGrid) + "Slot_2") + up);
  EXPECT_GT(passed.g, passed.r + 40);
  const Pixel locked = At(grid, Centre(std::string(kGrid) + "Slot_8") + up);
  EXPECT_GT(locked.b, locked.r);
  EXPECT_LT(locked.r, 140);
}

TEST_F(MenuScreenshotTest, TheGamepadFocusIsRingedUntilThePointerIsUsed) {
  ASSERT_TRUE(Open());
  LoadMenu();
  engine.RunSeconds(1.0);
  Key("PadLeft");
  // Left of PLAY, the nearest button is the showroom's workshop.
  const auto corners = engine::ui::RequireRect(*Node("Canvas/MenuMain/ShowroomRow/ButtonWorkshop")).ScreenCorners();
  // Just outside the focused button's right edge, where the ring runs.
  const engine::Vec2 ring(corners[2].x + 7, (corners[0].y + corners[1].y) / 2);
  const Pixel on = At(Grab("PARKORA_FOCUS_SHOT"), ring);
  EXPECT_GT(on.r, 200);
  EXPECT_GT(on.g, 150);
  EXPECT_LT(on.b, 130);
  // Moving the mouse hides it.
  engine.input().PushPointer({engine::PointerEvent::Action::Move, 0, engine::Vec2(10, 10)});
  const Pixel off = At(Grab("PARKORA_FOCUS_OFF_SHOT"), ring);
  EXPECT_LT(off.r, 150);
}
