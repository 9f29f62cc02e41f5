/*
 * Draws the whole sprite library into an offscreen window cleared to mid-grey, reads the picture
 * back and counts, cell by cell, the samples that no longer look grey. Drawing and counting work
 * out a cell's corner from the index with the same formula, so the two must change together.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>

#include "render/gl_window.hpp"
#include "render/screenshot.hpp"
#include "render/sprite_library.hpp"
#include "render/ui_renderer.hpp"

using namespace render;

// Every named sprite draws something visible in its own cell of a sheet, offscreen.
TEST(SpriteTest, EveryNamedSpriteDrawsVisiblePixels) {
  const auto names = SpriteLibrary::Names();
  // A sprite is 100 pixels wide in its 110-pixel cell, and 8 cells take 880 of the 960 pixels
  // across.
  const int cols = 8, cell = 110;
  GlWindow window;
  WindowOptions o;
  o.Offscreen = true;
  o.Width = 960;
  // As many rows as the library needs.
  o.Height = static_cast<int>((names.size() + cols - 1) / cols) * cell + 10;
  ASSERT_TRUE(window.Open(o));
  UiRenderer ui;
  ASSERT_TRUE(ui.Init(window));
  glViewport(0, 0, o.Width, o.Height);
  glClearColor(0.5f, 0.5f, 0.5f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImDrawList* list = ui.Begin(o.Width, o.Height);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const float x = static_cast<float>(i % cols) * cell + 5, y = static_cast<float>(i / cols) * cell + 5;
    SpriteLibrary::Draw(list, names[i], {{x, y}, {x + 100, y + 100}, IM_COL32_WHITE, 0});
  }
  ui.End();
  const auto px = ReadFramebuffer(o.Width, o.Height);
  if (const char* out = std::getenv("PARKORA_SPRITE_SHEET")) SavePng(out, o.Width, o.Height, px);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int x0 = static_cast<int>(i % cols) * cell + 5, y0 = static_cast<int>(i / cols) * cell + 5;
    int changed = 0;
    // Steps of two both ways give 50 * 50 = 2500 samples a cell, of which more than 100 must
    // differ.
    for (int y = y0; y < y0 + 100; y += 2)
      for (int x = x0; x < x0 + 100; x += 2) {
        const unsigned char* p = &px[(static_cast<std::size_t>(y) * o.Width + x) * 4];
        if (std::abs(p[0] - 128) + std::abs(p[1] - 128) + std::abs(p[2] - 128) > 30) ++changed;
      }
    EXPECT_GT(changed, 100) << names[i] << " drew almost nothing";
  }
}
