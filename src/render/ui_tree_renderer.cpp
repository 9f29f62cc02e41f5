#include "render/ui_tree_renderer.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/particle_graphic.hpp"
#include "engine/ui/text.hpp"
#include "render/scene_renderer.hpp"
#include "render/sprite_library.hpp"

namespace render {
namespace {
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::Image;
using engine::ui::Text;

ImU32 ToColor(const Vec4& c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

struct Quad {
  ImVec2 p[4];  // bottom-left, top-left, top-right, bottom-right on screen (ImGui space, y down)
};

Quad Corners(const engine::ui::DrawItem& item, const engine::ui::Rect& r, int screenH) {
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  Quad q;
  for (int i = 0; i < 4; ++i) {
    const engine::Vec4 s = item.toScreen * engine::Vec4(local[i], 0, 1);
    q.p[i] = ImVec2(s.x, static_cast<float>(screenH) - s.y);
  }
  return q;
}

// A plain colour quad. An upright one is drawn on whole pixels without the anti-aliased fringe, so
// quads that meet edge to edge (the bands of a dimming layer) leave no lighter seam between them.
void DrawPlainQuad(ImDrawList* list, const Quad& q, ImU32 color) {
  constexpr float kEps = 0.01f;
  const bool upright = std::abs(q.p[0].x - q.p[1].x) < kEps && std::abs(q.p[1].y - q.p[2].y) < kEps &&
                       std::abs(q.p[2].x - q.p[3].x) < kEps && std::abs(q.p[3].y - q.p[0].y) < kEps;
  if (!upright) {
    list->AddQuadFilled(q.p[0], q.p[1], q.p[2], q.p[3], color);
    return;
  }
  const ImVec2 lo(std::round(std::min(q.p[0].x, q.p[2].x)), std::round(std::min(q.p[0].y, q.p[2].y)));
  ImVec2 hi(std::round(std::max(q.p[0].x, q.p[2].x)), std::round(std::max(q.p[0].y, q.p[2].y)));
  // A line thinner than a pixel keeps one pixel rather than vanishing.
  hi.x = std::max(hi.x, lo.x + 1);
  hi.y = std::max(hi.y, lo.y + 1);
  // Without rounding ImGui fills a rectangle as two plain triangles, with no fringe.
  list->AddRectFilled(lo, hi, color);
}

float Length(ImVec2 a, ImVec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

void DrawImage(ImDrawList* list, const engine::ui::DrawItem& item, const Image& image, const SceneRenderer& scene,
               int screenH) {
  engine::ui::Rect r = item.rect;
  const float fill = image.fillAmount();
  if (image.type == Image::Type::Filled && fill < 1.0f) {
    if (image.fillMethod == Image::FillMethod::Horizontal) {
      if (image.fillOrigin == 1) r.x += r.width * (1 - fill);
      r.width *= fill;
    } else if (image.fillMethod == Image::FillMethod::Vertical) {
      if (image.fillOrigin == 1) r.y += r.height * (1 - fill);
      r.height *= fill;
    }
  }
  if (r.width <= 0 || r.height <= 0) return;
  const Quad q = Corners(item, r, screenH);
  const ImU32 color = ToColor(image.DrawColor());
  const std::string& sprite = image.sprite;
  if (sprite.rfind("rt:", 0) == 0) {
    // Render targets are stored bottom row first.
    const unsigned tex = scene.TargetTexture(sprite.substr(3));
    if (tex)
      list->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)), q.p[0], q.p[1], q.p[2], q.p[3],
                         ImVec2(0, 0), ImVec2(0, 1), ImVec2(1, 1), ImVec2(1, 0), color);
    else
      list->AddQuadFilled(q.p[0], q.p[1], q.p[2], q.p[3], IM_COL32(20, 22, 26, 255));
    return;
  }
  if (sprite.rfind("img:", 0) == 0) {
    // Pictures are stored top row first.
    const unsigned tex = scene.ImageTexture(sprite.substr(4));
    if (tex)
      list->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)), q.p[0], q.p[1], q.p[2], q.p[3],
                         ImVec2(0, 1), ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1), color);
    return;
  }
  if (sprite.empty()) {
    DrawPlainQuad(list, q, color);
    return;
  }
  // Sprites are drawn in an upright box of the node's size, turned by the node's rotation.
  const ImVec2 c((q.p[0].x + q.p[2].x) * 0.5f, (q.p[0].y + q.p[2].y) * 0.5f);
  const float w = Length(q.p[0], q.p[3]), h = Length(q.p[0], q.p[1]);
  const float angle = std::atan2(-(q.p[3].y - q.p[0].y), q.p[3].x - q.p[0].x) * 57.29578f;
  float bw = w, bh = h;
  if (image.preserveAspect) bw = bh = std::min(w, h);
  SpriteLibrary::Draw(list, sprite, {ImVec2(c.x - bw / 2, c.y - bh / 2), ImVec2(c.x + bw / 2, c.y + bh / 2), color, angle});
}

void DrawText(ImDrawList* list, ImFont* font, const engine::ui::DrawItem& item, const Text& text, int screenH) {
  if (text.text.empty()) return;
  const Quad q = Corners(item, item.rect, screenH);
  const float scale = item.rect.height > 0 ? Length(q.p[0], q.p[1]) / item.rect.height : 1.0f;
  const float size = text.fontSize * scale;
  if (size < 1) return;
  const float boxW = Length(q.p[0], q.p[3]), boxH = Length(q.p[0], q.p[1]);
  const float wrap = text.wrap ? boxW : 0;
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, wrap, text.text.c_str());
  const int a = static_cast<int>(text.alignment);
  const int col = a % 3, row = a / 3;  // row 0 upper, 2 lower
  const ImVec2 topLeft(std::min({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x}), std::min({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y}));
  const float x = topLeft.x + (col == 0 ? 0 : col == 1 ? (boxW - extent.x) / 2 : boxW - extent.x);
  const float y = topLeft.y + (row == 0 ? 0 : row == 1 ? (boxH - extent.y) / 2 : boxH - extent.y);
  // A soft shadow keeps light text readable over the 3D view.
  const Vec4 c = text.DrawColor();
  list->AddText(font, size, ImVec2(x + size * 0.04f, y + size * 0.05f), IM_COL32(0, 0, 0, static_cast<int>(90 * c.a)),
                text.text.c_str(), nullptr, wrap);
  list->AddText(font, size, ImVec2(x, y), ToColor(c), text.text.c_str(), nullptr, wrap);
}
// The gamepad focus: a bright ring a little outside the focused widget, over a soft dark halo
// that keeps it visible on light buttons.
void DrawFocusRing(ImDrawList* list, const engine::ui::UiNavigator::Ring& ring, int screenH) {
  const float pad = 7.0f;
  ImVec2 p[4];
  for (int i = 0; i < 4; ++i) {
    // Away from both neighbouring corners: each edge moves out by `pad`, turned with the widget.
    const Vec2& c = ring.corners[i];
    auto away = [&](const Vec2& other) {
      const Vec2 d = c - other;
      const float len = glm::length(d);
      return len > 0 ? d / len : Vec2(0.0f);
    };
    const Vec2 s = c + (away(ring.corners[(i + 1) % 4]) + away(ring.corners[(i + 3) % 4])) * pad;
    p[i] = ImVec2(s.x, static_cast<float>(screenH) - s.y);
  }
  if (ring.clipped) {
    const float top = static_cast<float>(screenH) - (ring.clip.y + ring.clip.height);
    // A little room so that the ring of a widget at the mask's edge still shows whole.
    list->PushClipRect(ImVec2(ring.clip.x - 2 * pad, top - 2 * pad),
                       ImVec2(ring.clip.x + ring.clip.width + 2 * pad, top + ring.clip.height + 2 * pad), true);
  }
  list->AddPolyline(p, 4, IM_COL32(0, 0, 0, 110), ImDrawFlags_Closed, 11.0f);
  list->AddPolyline(p, 4, IM_COL32(255, 214, 64, 255), ImDrawFlags_Closed, 5.0f);
  if (ring.clipped) list->PopClipRect();
}

engine::Vec3 RectCentre(const engine::ui::Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f}; }

// Each particle a square (confetti) or a disc with a darker rim (coins, sparks), in the node's
// units through its matrix to the screen.
void DrawParticles(ImDrawList* list, const engine::ui::DrawItem& item, const ParticlePool& pool, int screenH) {
  static thread_local std::vector<ParticleSprite> sprites;
  pool.Sprites(sprites);
  const float scale = glm::length(Vec3(item.toScreen[0]));
  for (const ParticleSprite& p : sprites) {
    const engine::Vec4 s = item.toScreen * engine::Vec4(p.Position.x, p.Position.y, 0, 1);
    const ImVec2 c(s.x, static_cast<float>(screenH) - s.y);
    const float h = 0.5f * p.Size * scale;
    if (h < 0.5f) continue;
    if (p.Square > 0.5f) {
      // A strip turning with its flight: its long side follows the direction it was thrown.
      const float a = p.Position.x * 0.05f + p.Position.y * 0.03f;
      const ImVec2 u(std::cos(a) * h, std::sin(a) * h), v(-std::sin(a) * h * 0.45f, std::cos(a) * h * 0.45f);
      list->AddQuadFilled(ImVec2(c.x - u.x - v.x, c.y - u.y - v.y), ImVec2(c.x + u.x - v.x, c.y + u.y - v.y),
                          ImVec2(c.x + u.x + v.x, c.y + u.y + v.y), ImVec2(c.x - u.x + v.x, c.y - u.y + v.y), ToColor(p.Color));
    } else {
      list->AddCircleFilled(c, h, ToColor(Vec4(Vec3(p.Color) * 0.7f, p.Color.a)));
      list->AddCircleFilled(c, h * 0.78f, ToColor(p.Color));
    }
  }
}
}  // namespace

void DrawUiTree(ImDrawList* list, ImFont* font, SceneRenderer& scene, int screenH, float seconds) {
  const std::vector<engine::ui::DrawItem> items = engine::ui::DrawList::Collect();
  for (const engine::ui::DrawItem& item : items) {
    if (item.clipped) {
      const float top = static_cast<float>(screenH) - (item.clip.y + item.clip.height);
      list->PushClipRect(ImVec2(item.clip.x, top), ImVec2(item.clip.x + item.clip.width, top + item.clip.height), true);
    }
    if (const auto* image = dynamic_cast<const Image*>(item.graphic))
      DrawImage(list, item, *image, scene, screenH);
    else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
      DrawText(list, font, item, *text, screenH);
    else if (auto* particles = dynamic_cast<engine::ui::ParticleGraphic*>(item.graphic))
      DrawParticles(list, item, scene.Particles().CanvasParticles(*particles, RectCentre(item.rect), seconds), screenH);
    if (item.clipped) list->PopClipRect();
  }
  if (engine::ui::EventSystem* events = engine::ui::EventSystem::Current())
    if (auto ring = events->navigator().HighlightRing(items)) DrawFocusRing(list, *ring, screenH);
}

void InstallTextMeasure(ImFont* font) {
  Text::SetMeasure([font](const std::string& s, float size, Text::FontStyle) {
    const ImVec2 e = font->CalcTextSizeA(size, 1e9f, 0, s.c_str());
    return Vec2(e.x, e.y);
  });
}

}  // namespace render
