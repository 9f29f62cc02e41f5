#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "render/gl_window.hpp"
#include "render/render_system.hpp"
#include "render/screenshot.hpp"

using engine::Vec2;
using engine::Vec4;

namespace {
constexpr int W = 1280, H = 720;

engine::ui::Image& Band(engine::GameObject* parent, const char* name, Vec2 at, Vec2 size, Vec4 colour) {
  engine::ui::Image& img = engine::ui::CreateImage(name, parent, "", colour);
  engine::ui::RectTransform& rt = img.rectTransform();
  rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
  rt.anchoredPosition = at;
  rt.sizeDelta = size;
  return img;
}
}  // namespace

// Dark bands that meet edge to edge, as a dimming layer's do, darken the screen evenly: no lighter
// seam where one band ends and the next begins, wherever the edge falls between pixels.
TEST(UiPlainQuadTest, BandsMeetingEdgeToEdgeLeaveNoSeam) {
  render::GlWindow window;
  render::WindowOptions o;
  o.Offscreen = true;
  o.Width = W;
  o.Height = H;
  ASSERT_TRUE(window.Open(o));
  engine::Engine e;
  engine::ui::EventSystem events;
  e.input().ScreenSize = Vec2(W, H);
  render::RenderSystem renderer(window);
  ASSERT_TRUE(renderer.Init());
  engine::Engine::RegisterScene("PlainQuads", [] {});
  e.LoadSceneNow("PlainQuads");
  engine::ui::Canvas& canvas = engine::ui::CreateCanvas("Canvas");
  // 1920 canvas units over 1280 pixels: the seams at 1001 and 602.5 fall inside pixels.
  const Vec2 size = canvas.referenceResolution;
  Band(&canvas.gameObject(), "Back", Vec2(0), size, Vec4(1));
  const Vec4 dark(0, 0, 0, 0.6f);
  Band(&canvas.gameObject(), "Left", Vec2(0), Vec2(1001, size.y), dark);
  Band(&canvas.gameObject(), "RightLow", Vec2(1001, 0), Vec2(size.x - 1001, 602.5f), dark);
  Band(&canvas.gameObject(), "RightHigh", Vec2(1001, 602.5f), Vec2(size.x - 1001, size.y - 602.5f), dark);
  e.Frame();
  renderer.Draw(e);
  const auto px = render::ReadFramebuffer(W, H);
  if (const char* out = std::getenv("PARKORA_PLAIN_QUAD_PNG")) render::SavePng(out, W, H, px);
  const int inside = px[(static_cast<std::size_t>(H / 2) * W + 20) * 4];
  ASSERT_LT(inside, 140) << "the bands darken the white";
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      ASSERT_NEAR(px[(static_cast<std::size_t>(y) * W + x) * 4], inside, 2) << "pixel " << x << ", " << y;
}
