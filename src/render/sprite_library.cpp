/*
 * Draws icons from circles, lines and polygons, each found by name in a map of painter functions.
 * Draw wraps the draw list and the placement in a pen and runs the painter, which works in unit
 * coordinates with y down and in untinted colours; the pen scales, turns and tints them. Shapes
 * cover each other in the order they are drawn, so backgrounds come first in a painter. The map is
 * built on first use and is read-only from then on. The letter painters also share one font
 * pointer, read anew at each draw.
 */
#include "render/sprite_library.hpp"

#include <cmath>
#include <functional>
#include <map>

#include "render/menu_sprites.hpp"
#include "render/sprite_pen.hpp"

namespace render {
namespace {
using Pen = SpritePen;

// Colours before the tint, which multiplies each channel: kWhite comes out as the tint itself,
// while kGreen under a tint of (128, 128, 128) becomes (30, 100, 45).
const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImU32 kDark = IM_COL32(30, 32, 38, 255);
const ImU32 kGrey = IM_COL32(90, 94, 104, 255);
const ImU32 kGreen = IM_COL32(60, 200, 90, 255);
const ImU32 kRed = IM_COL32(220, 50, 45, 255);
const ImU32 kAmber = IM_COL32(255, 170, 20, 255);

void SteeringWheel(const Pen& p, int style) {
  // Styles 1 and 4 share the dark rim; 4 differs by its two spokes.
  const ImU32 rim = style == 2 ? IM_COL32(150, 30, 30, 255) : style == 3 ? IM_COL32(40, 70, 150, 255) : kDark;
  p.Circle(0, 0, 0.86f, rim, 0.2f);
  p.Circle(0, 0, 0.86f, IM_COL32(255, 255, 255, 40), 0.04f);
  const int spokes = style == 4 ? 2 : 3;
  for (int i = 0; i < spokes; ++i) {
    // Angles grow clockwise on screen because y points down. Three spokes stand at 90, 210 and 330
    // degrees: down, upper left and upper right. Two would stand upright, so a further quarter
    // turn puts them at 180 and 360 degrees, a level bar.
    const float a = kPi / 2 + i * 2 * kPi / spokes + (spokes == 2 ? kPi / 2 : 0);
    p.Line(0, 0, 0.8f * std::cos(a), 0.8f * std::sin(a), rim, 0.16f);
  }
  // The hub goes on after the spokes to cover the point where they meet.
  p.Circle(0, 0, 0.24f, kGrey);
  p.Circle(0, 0, 0.12f, rim);
  p.Quad(-0.05f, -0.96f, 0.05f, -0.74f, kAmber);  // top marker shows the turn
}

void PowerIcon(const Pen& p, ImU32 ring, ImU32 glyph) {
  p.Circle(0, 0, 0.95f, ring);
  p.Circle(0, 0, 0.95f, IM_COL32(255, 255, 255, 90), 0.05f);
  // Runs clockwise from just right of the top round to just left of it, leaving a gap of 1.2
  // radians (about 69 degrees) for the upright stroke.
  p.Arc(0.45f, -kPi / 2 + 0.6f, 3 * kPi / 2 - 0.6f, glyph, 0.11f);
  p.Line(0, -0.62f, 0, -0.1f, glyph, 0.11f);
}

// Borrowed, not owned: the font has to stay alive for as long as letters are drawn with it. While
// null, Letter takes ImGui's current font.
ImFont* g_font = nullptr;

// Gear letters come from the UI font so they read like the rest of the interface.
void Letter(const Pen& p, char c, ImU32 col) {
  const char text[2] = {c, 0};
  ImFont* font = g_font ? g_font : ImGui::GetFont();
  // In pixels, from half the shorter side: a 40 by 40 sprite gives 1.7 * 20 = 34.
  const float size = p.S(1.7f);
  // The huge width limit and the wrap width of 0 keep the measurement free of clipping and
  // wrapping. Half of this extent is then taken off the sprite's centre; the glyph itself stays
  // upright, whatever the sprite's rotation.
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text);
  const ImVec2 centre = p.P(0, 0);
  p.List()->AddText(font, size, ImVec2(centre.x - extent.x / 2, centre.y - extent.y / 2), p.Tint(col), text);
}

void Hazard(const Pen& p, bool active) {
  p.Circle(0, 0, 0.95f, active ? kRed : kDark);
  const ImU32 c = active ? kWhite : IM_COL32(230, 80, 70, 255);
  // Two nested triangles, s being the distance from the centre to a corner. 0.87 and 0.5 are
  // roughly the sine and cosine of 60 degrees, which makes the sides equal: s = 0.7 puts the right
  // corner at (0.61, 0.35).
  for (float s : {0.7f, 0.38f}) {
    p.Line(0, -s, s * 0.87f, s * 0.5f, c, 0.1f);
    p.Line(s * 0.87f, s * 0.5f, -s * 0.87f, s * 0.5f, c, 0.1f);
    p.Line(-s * 0.87f, s * 0.5f, 0, -s, c, 0.1f);
  }
}

void Arrow(const Pen& p, ImU32 c) {
  // Shaft and head are separate because the pen fills convex polygons only; they overlap between x
  // = 0.1 and 0.2, so no seam shows.
  p.Poly({{-0.9f, -0.25f}, {0.2f, -0.25f}, {0.2f, 0.25f}, {-0.9f, 0.25f}}, c);
  p.Poly({{0.1f, -0.7f}, {0.95f, 0.0f}, {0.1f, 0.7f}}, c);
}

void Pedal(const Pen& p, ImU32 accent) {
  p.RoundRect(kDark, 0.25f);
  for (int i = 0; i < 5; ++i) {
    // Bars centred at -0.7, -0.35, 0, 0.35 and 0.7; the last ends at 0.76, just above the accent
    // strip at 0.8.
    const float y = -0.7f + i * 0.35f;
    p.Quad(-0.7f, y - 0.06f, 0.7f, y + 0.06f, IM_COL32(70, 74, 84, 255));
  }
  p.Quad(-0.8f, 0.8f, 0.8f, 0.92f, accent);
}

const SpritePainters& Painters() {
  // Built once by the first caller; C++ makes other threads wait for a static that is being
  // initialised. Callers may keep references to entries, as nothing is added or removed later.
  static const SpritePainters m = [] {
    SpritePainters r;
    // Captured by value, since the painter runs long after the loop variable is gone.
    for (int i = 1; i <= 4; ++i) r["steering_wheel_" + std::to_string(i)] = [i](const Pen& p) { SteeringWheel(p, i); };
    r["engine_start"] = [](const Pen& p) { PowerIcon(p, kGreen, kWhite); };
    r["engine_stop"] = [](const Pen& p) { PowerIcon(p, kRed, kWhite); };
    r["hazard_light"] = [](const Pen& p) { Hazard(p, false); };
    r["hazard_light_active"] = [](const Pen& p) { Hazard(p, true); };
    for (char g : std::string("PRND")) {
      r[std::string("gear_") + g] = [g](const Pen& p) { Letter(p, g, IM_COL32(150, 155, 165, 255)); };
      r[std::string("gear_") + g + "_lit"] = [g](const Pen& p) { Letter(p, g, IM_COL32(255, 210, 60, 255)); };
    }
    r["pedal_gas"] = [](const Pen& p) { Pedal(p, kGreen); };
    r["pedal_brake"] = [](const Pen& p) { Pedal(p, kRed); };
    r["arrow"] = [](const Pen& p) { Arrow(p, kWhite); };
    r["signal_left"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, kDark);
      p.Poly({{-0.75f, 0.0f}, {-0.05f, -0.6f}, {-0.05f, 0.6f}}, kGreen);
      p.Quad(-0.1f, -0.25f, 0.7f, 0.25f, kGreen);
    };
    r["signal_right"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, kDark);
      // Mirrored from the left arrow with the last two points swapped, which keeps the order
      // clockwise on screen; ImGui's anti-aliased edge depends on that.
      p.Poly({{0.75f, 0.0f}, {0.05f, 0.6f}, {0.05f, -0.6f}}, kGreen);
      p.Quad(-0.7f, -0.25f, 0.1f, 0.25f, kGreen);
    };
    r["head_light"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, kDark);
      // The left half of a circle, open towards the beams, which fan out slightly: the outermost
      // goes from y = 0.36 to 0.44.
      p.Arc(0.45f, kPi / 2, 3 * kPi / 2, IM_COL32(120, 200, 255, 255), 0.14f);
      for (int i = -2; i <= 2; ++i) p.Line(0.05f, i * 0.18f, 0.7f, i * 0.22f, IM_COL32(120, 200, 255, 255), 0.08f);
    };
    r["icon_pause"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, IM_COL32(0, 0, 0, 120));
      p.Quad(-0.35f, -0.45f, -0.1f, 0.45f, kWhite);
      p.Quad(0.1f, -0.45f, 0.35f, 0.45f, kWhite);
    };
    r["icon_clock"] = [](const Pen& p) {
      p.Circle(0, 0, 0.8f, kWhite, 0.16f);
      p.Line(0, 0, 0, -0.5f, kWhite, 0.14f);
      p.Line(0, 0, 0.38f, 0, kWhite, 0.14f);
    };
    r["icon_camera"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, IM_COL32(0, 0, 0, 120));
      p.Quad(-0.55f, -0.3f, 0.55f, 0.4f, kWhite);
      p.Quad(-0.2f, -0.45f, 0.2f, -0.3f, kWhite);
      p.Circle(0, 0.05f, 0.22f, kDark);
    };
    r["icon_gold"] = [](const Pen& p) {
      p.Circle(0, 0, 0.9f, IM_COL32(240, 180, 30, 255));
      p.Circle(0, 0, 0.65f, IM_COL32(255, 215, 80, 255));
      p.Line(0, -0.4f, 0, 0.4f, IM_COL32(200, 140, 20, 255), 0.14f);
    };
    r["icon_key"] = [](const Pen& p) {
      p.Circle(-0.4f, 0, 0.35f, IM_COL32(240, 190, 60, 255), 0.14f);
      p.Line(-0.05f, 0, 0.85f, 0, IM_COL32(240, 190, 60, 255), 0.14f);
      p.Line(0.6f, 0, 0.6f, 0.3f, IM_COL32(240, 190, 60, 255), 0.12f);
    };
    r["icon_shield"] = [](const Pen& p) {
      p.Poly({{-0.7f, -0.75f}, {0.7f, -0.75f}, {0.7f, 0.0f}, {0.0f, 0.9f}, {-0.7f, 0.0f}}, IM_COL32(60, 150, 240, 255));
      p.Poly({{-0.45f, -0.5f}, {0.45f, -0.5f}, {0.45f, -0.05f}, {0.0f, 0.55f}, {-0.45f, -0.05f}}, IM_COL32(140, 200, 255, 255));
    };
    r["icon_lock"] = [](const Pen& p) {
      // With y down, the angles from pi to 2 pi are the upper half, the shackle's bow; the two
      // short lines carry it down into the body.
      p.Arc(0.32f, kPi, 2 * kPi, kWhite, 0.16f);
      p.Line(-0.32f, -0.05f, -0.32f, 0.1f, kWhite, 0.16f);
      p.Line(0.32f, -0.05f, 0.32f, 0.1f, kWhite, 0.16f);
      p.Quad(-0.55f, 0.05f, 0.55f, 0.85f, kWhite);
    };
    r["circle"] = [](const Pen& p) { p.Circle(0, 0, 1.0f, kWhite); };
    // Names assigned below this call replace an entry of the same name that it added.
    AddMenuSprites(r);
    // Lit states of the HUD's lamp buttons, and the parking-sensor indicator.
    r["signal_left_lit"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, kGreen);
      p.Poly({{-0.75f, 0.0f}, {-0.05f, -0.6f}, {-0.05f, 0.6f}}, kWhite);
      p.Quad(-0.1f, -0.25f, 0.7f, 0.25f, kWhite);
    };
    r["signal_right_lit"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, kGreen);
      p.Poly({{0.75f, 0.0f}, {0.05f, 0.6f}, {0.05f, -0.6f}}, kWhite);
      p.Quad(-0.7f, -0.25f, 0.1f, 0.25f, kWhite);
    };
    r["head_light_lit"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, IM_COL32(40, 110, 200, 255));
      p.Arc(0.45f, kPi / 2, 3 * kPi / 2, kWhite, 0.14f);
      for (int i = -2; i <= 2; ++i) p.Line(0.05f, i * 0.18f, 0.7f, i * 0.22f, kWhite, 0.08f);
    };
    r["hazard_arrow"] = [](const Pen& p) { Arrow(p, IM_COL32(70, 74, 84, 255)); };
    r["hazard_arrow_lit"] = [](const Pen& p) { Arrow(p, kGreen); };
    // The waves span 0.7 radians either side of the +x direction, about 80 degrees in all. The
    // painters below copy this lambda, as the local one ends with the map's construction.
    auto sensor = [](const Pen& p, ImU32 ring, ImU32 waves) {
      p.Circle(0, 0, 0.95f, ring);
      p.Quad(-0.55f, -0.2f, -0.15f, 0.5f, kWhite);  // the car's rear
      for (float r : {0.35f, 0.6f}) p.Arc(r, -0.7f, 0.7f, waves, 0.1f);
    };
    r["sensor"] = [sensor](const Pen& p) { sensor(p, kDark, kGrey); };
    r["sensor_lit"] = [sensor](const Pen& p) { sensor(p, kRed, kAmber); };
    // Camera and mirror controls.
    r["icon_camera_lit"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, IM_COL32(40, 110, 200, 255));
      p.Quad(-0.55f, -0.3f, 0.55f, 0.4f, kWhite);
      p.Quad(-0.2f, -0.45f, 0.2f, -0.3f, kWhite);
      // The lens takes the disc's colour, so it looks like a hole in the camera body.
      p.Circle(0, 0.05f, 0.22f, IM_COL32(40, 110, 200, 255));
    };
    // The level bar alone reads as a minus, and `plus` adds the upright that makes it a cross.
    auto magnifier = [](const Pen& p, bool plus) {
      p.Circle(0, 0, 0.95f, IM_COL32(0, 0, 0, 120));
      p.Circle(-0.12f, -0.12f, 0.4f, kWhite, 0.12f);
      p.Line(0.17f, 0.17f, 0.55f, 0.55f, kWhite, 0.16f);
      p.Line(-0.3f, -0.12f, 0.06f, -0.12f, kWhite, 0.09f);
      if (plus) p.Line(-0.12f, -0.3f, -0.12f, 0.06f, kWhite, 0.09f);
    };
    r["icon_zoom"] = [magnifier](const Pen& p) { magnifier(p, false); };
    r["icon_zoom_reset"] = [magnifier](const Pen& p) { magnifier(p, true); };
    // `side` is -1 or 1 and mirrors the wedge about the head: its tip lies at x = -0.85 or 0.85.
    auto look = [](const Pen& p, float side) {
      p.Circle(0, 0, 0.95f, IM_COL32(0, 0, 0, 120));
      p.Circle(0, 0.1f, 0.3f, kWhite, 0.1f);  // the head seen from above
      p.Poly({{side * 0.85f, 0.1f}, {side * 0.45f, -0.2f}, {side * 0.45f, 0.4f}}, kAmber);
    };
    r["icon_look_left"] = [look](const Pen& p) { look(p, -1); };
    r["icon_look_right"] = [look](const Pen& p) { look(p, 1); };
    r["icon_mirror_adjust"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, IM_COL32(0, 0, 0, 120));
      p.Quad(-0.6f, -0.3f, 0.6f, 0.3f, kWhite);
      p.Quad(-0.5f, -0.2f, 0.5f, 0.2f, IM_COL32(120, 170, 220, 255));
      p.Poly({{0.0f, -0.75f}, {0.18f, -0.45f}, {-0.18f, -0.45f}}, kAmber);
      p.Poly({{0.0f, 0.75f}, {-0.18f, 0.45f}, {0.18f, 0.45f}}, kAmber);
    };
    r["arrow_button"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, kDark);
      p.Poly({{0.55f, 0.0f}, {-0.3f, 0.5f}, {-0.3f, -0.5f}}, kWhite);
    };
    r["icon_reset"] = [](const Pen& p) {
      p.Circle(0, 0, 0.95f, kDark);
      // Sweeps from -72 to 234 degrees, leaving a gap of 54 degrees at the upper left; the
      // arrowhead sits on the starting end.
      p.Arc(0.45f, -kPi * 0.4f, kPi * 1.3f, kWhite, 0.12f);
      p.Poly({{0.2f, -0.75f}, {0.55f, -0.35f}, {0.05f, -0.3f}}, kWhite);
    };
    r["hand_point"] = [](const Pen& p) {
      p.Circle(0.1f, 0.35f, 0.45f, kWhite);  // palm
      p.Quad(-0.1f, -0.85f, 0.15f, 0.2f, kWhite);  // pointing finger
      // Rounds the fingertip: centred on the finger's middle, x = 0.025, with half its width as
      // radius.
      p.Circle(0.025f, -0.85f, 0.125f, kWhite);
    };
    return r;
  }();
  return m;
}
}  // namespace

void SpriteLibrary::SetFont(ImFont* font) { g_font = font; }

void SpriteLibrary::Draw(ImDrawList* list, const std::string& name, const SpriteDraw& d) {
  Pen pen(list, d);
  auto it = Painters().find(name);
  if (it != Painters().end()) {
    it->second(pen);
    return;
  }
  // No painter has this name. The white panel shows the plain tint and fills the upright
  // rectangle, without the rotation.
  pen.RoundRect(kWhite, 0.18f);
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> out;
  // The map is ordered by key, so the names come out sorted.
  for (auto& [name, p] : Painters()) out.push_back(name);
  return out;
}

// Lets a caller tell a known sprite from a name for which Draw would fall back to the panel.
bool SpriteLibrary::Has(const std::string& name) { return Painters().count(name) > 0; }

}  // namespace render
