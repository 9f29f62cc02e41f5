#include "render/menu_icon_sprites.hpp"

#include "render/menu_sprite_kit.hpp"

namespace render {
namespace {
using namespace menu_sprite_kit;

void Gear(const Pen& p, ImU32 c) {
  for (int i = 0; i < 8; ++i) {
    const float a = i * kPi / 4, ca = std::cos(a), sa = std::sin(a), w = 0.17f;
    p.Poly({{ca * 0.5f - sa * w, sa * 0.5f + ca * w},
            {ca * 0.92f - sa * w * 0.8f, sa * 0.92f + ca * w * 0.8f},
            {ca * 0.92f + sa * w * 0.8f, sa * 0.92f - ca * w * 0.8f},
            {ca * 0.5f + sa * w, sa * 0.5f - ca * w}},
           c);
  }
  p.Circle(0, 0, 0.62f, c);
  p.Circle(0, 0, 0.26f, IM_COL32(0, 0, 0, 150));
}

// A pointing hand, finger up; drawn with turned primitives only, so it may be rotated to point anywhere.
void Hand(const Pen& p) {
  const ImU32 skin = IM_COL32(255, 224, 189, 255);
  // Outline first, a little larger, then the fill: reads on light and dark screens alike.
  for (int pass = 0; pass < 2; ++pass) {
    const float g = pass == 0 ? 0.08f : 0.0f;
    const ImU32 c = pass == 0 ? kInk : skin;
    p.Quad(-0.2f - g, -0.78f, 0.14f + g, 0.2f, c);  // index finger
    p.Circle(-0.03f, -0.78f, 0.17f + g, c);        // its tip
    p.Quad(-0.5f - g, -0.12f - g, 0.56f + g, 0.86f + g, c);  // palm and fist
    p.Quad(-0.74f - g, 0.0f - g, -0.34f + g, 0.46f + g, c);  // thumb
  }
  for (float y : {0.14f, 0.4f, 0.64f}) p.Line(0.18f, y, 0.5f, y, IM_COL32(200, 160, 130, 255), 0.05f);
}

void IconClose(const Pen& p) {
  p.Line(-0.5f, -0.5f, 0.5f, 0.5f, kWhite, 0.2f);
  p.Line(-0.5f, 0.5f, 0.5f, -0.5f, kWhite, 0.2f);
}

void IconBack(const Pen& p) {
  p.Line(0.25f, -0.6f, -0.35f, 0.0f, kWhite, 0.22f);
  p.Line(-0.35f, 0.0f, 0.25f, 0.6f, kWhite, 0.22f);
  p.Circle(-0.35f, 0, 0.11f, kWhite);
}

void IconExit(const Pen& p) {
  p.Arc(0.62f, -kPi / 2 + 0.65f, 3 * kPi / 2 - 0.65f, kWhite, 0.17f);
  p.Line(0, -0.85f, 0, -0.1f, kWhite, 0.17f);
}

void IconWheel(const Pen& p) {
  const ImU32 cols[4] = {IM_COL32(255, 90, 90, 255), IM_COL32(255, 200, 60, 255), IM_COL32(80, 200, 120, 255),
                         IM_COL32(80, 150, 255, 255)};
  for (int i = 0; i < 8; ++i) {
    const float a0 = i * kPi / 4, a1 = a0 + kPi / 4;
    p.Poly({{0, 0}, {0.9f * std::cos(a0), 0.9f * std::sin(a0)}, {0.9f * std::cos((a0 + a1) / 2), 0.9f * std::sin((a0 + a1) / 2)},
            {0.9f * std::cos(a1), 0.9f * std::sin(a1)}},
           cols[i % 4]);
  }
  p.Circle(0, 0, 0.92f, kWhite, 0.1f);
  p.Circle(0, 0, 0.18f, kWhite);
  p.Poly({{-0.16f, -1.0f}, {0.16f, -1.0f}, {0, -0.7f}}, kWhite);
}

void IconGift(const Pen& p) {
  const ImU32 box = IM_COL32(255, 92, 120, 255), rib = IM_COL32(255, 214, 70, 255);
  p.Quad(-0.75f, -0.2f, 0.75f, 0.85f, box);
  p.Quad(-0.88f, -0.45f, 0.88f, -0.15f, box);
  p.Quad(-0.12f, -0.45f, 0.12f, 0.85f, rib);
  p.Circle(-0.28f, -0.6f, 0.2f, rib, 0.1f);
  p.Circle(0.28f, -0.6f, 0.2f, rib, 0.1f);
}

void IconRank(const Pen& p) {
  p.Quad(-0.3f, -0.3f, 0.3f, 0.8f, IM_COL32(255, 206, 60, 255));
  p.Quad(-0.9f, 0.1f, -0.3f, 0.8f, IM_COL32(200, 210, 225, 255));
  p.Quad(0.3f, 0.3f, 0.9f, 0.8f, IM_COL32(220, 140, 80, 255));
  Star(p, 0, -0.65f, 0.3f, kWhite);
}

void IconTrophy(const Pen& p) {
  p.Poly({{-0.6f, -0.8f}, {0.6f, -0.8f}, {0.45f, -0.05f}, {0.0f, 0.2f}, {-0.45f, -0.05f}}, kWhite);
  p.Arc(0.24f, kPi / 2, 3 * kPi / 2, kWhite, 0.1f, -0.58f, -0.52f);
  p.Arc(0.24f, -kPi / 2, kPi / 2, kWhite, 0.1f, 0.58f, -0.52f);
  p.Quad(-0.1f, 0.15f, 0.1f, 0.55f, kWhite);
  p.Quad(-0.45f, 0.55f, 0.45f, 0.8f, kWhite);
}

void IconCar(const Pen& p) {
  // Front view: body, windscreen, lamps, wheels.
  p.Box(-0.85f, -0.15f, 0.85f, 0.5f, kWhite, MinHalf(p) * 0.2f);
  p.Poly({{-0.6f, -0.15f}, {-0.42f, -0.7f}, {0.42f, -0.7f}, {0.6f, -0.15f}}, kWhite);
  p.Poly({{-0.48f, -0.2f}, {-0.34f, -0.6f}, {0.34f, -0.6f}, {0.48f, -0.2f}}, IM_COL32(60, 80, 110, 255));
  p.Circle(-0.55f, 0.15f, 0.13f, IM_COL32(255, 220, 120, 255));
  p.Circle(0.55f, 0.15f, 0.13f, IM_COL32(255, 220, 120, 255));
  p.Quad(-0.8f, 0.5f, -0.5f, 0.8f, kWhite);
  p.Quad(0.5f, 0.5f, 0.8f, 0.8f, kWhite);
}

void IconVideo(const Pen& p) {
  p.Box(-0.9f, -0.55f, 0.45f, 0.55f, kWhite, MinHalf(p) * 0.18f);
  p.Poly({{0.45f, -0.1f}, {0.95f, -0.45f}, {0.95f, 0.45f}, {0.45f, 0.1f}}, kWhite);
  p.Poly({{-0.4f, -0.3f}, {0.1f, 0.0f}, {-0.4f, 0.3f}}, IM_COL32(120, 80, 220, 255));
}

void IconTick(const Pen& p) {
  p.Line(-0.6f, 0.0f, -0.15f, 0.45f, kWhite, 0.24f);
  p.Line(-0.15f, 0.45f, 0.65f, -0.45f, kWhite, 0.24f);
}

void IconLicense(const Pen& p) {
  p.Box(-0.95f, -0.62f, 0.95f, 0.62f, kWhite, MinHalf(p) * 0.14f);
  p.Circle(-0.48f, -0.08f, 0.22f, IM_COL32(80, 110, 160, 255));
  p.Quad(-0.72f, 0.18f, -0.24f, 0.42f, IM_COL32(80, 110, 160, 255));
  for (float y : {-0.3f, -0.02f, 0.26f}) p.Quad(0.0f, y - 0.06f, 0.75f, y + 0.06f, IM_COL32(150, 160, 180, 255));
}

void IconTaxi(const Pen& p) {
  p.Box(-0.5f, -0.75f, 0.5f, -0.42f, IM_COL32(255, 206, 40, 255), MinHalf(p) * 0.1f);
  p.Box(-0.9f, -0.25f, 0.9f, 0.5f, IM_COL32(255, 206, 40, 255), MinHalf(p) * 0.2f);
  p.Poly({{-0.6f, -0.25f}, {-0.4f, -0.5f}, {0.4f, -0.5f}, {0.6f, -0.25f}}, IM_COL32(255, 206, 40, 255));
  for (int i = -3; i < 3; ++i) p.Quad(i * 0.2f, 0.05f, i * 0.2f + 0.1f, 0.18f, kInk);
  p.Quad(-0.8f, 0.5f, -0.5f, 0.8f, kInk);
  p.Quad(0.5f, 0.5f, 0.8f, 0.8f, kInk);
}

void IconParking(const Pen& p) {
  p.Box(-0.85f, -0.85f, 0.85f, 0.85f, IM_COL32(47, 110, 230, 255), MinHalf(p) * 0.3f);
  // The letter P: a stem and a bowl from the top to the middle.
  p.Line(-0.32f, -0.62f, -0.32f, 0.62f, kWhite, 0.22f);
  p.Line(-0.32f, -0.52f, 0.02f, -0.52f, kWhite, 0.2f);
  p.Line(-0.32f, 0.04f, 0.02f, 0.04f, kWhite, 0.2f);
  p.Arc(0.28f, -kPi / 2, kPi / 2, kWhite, 0.2f, 0.02f, -0.24f);
}

void Avatar(const Pen& p) {
  p.Circle(0, 0, 1.0f, IM_COL32(47, 110, 230, 255));
  p.Circle(0, -0.22f, 0.34f, kWhite);
  p.Poly({{-0.62f, 0.72f}, {-0.42f, 0.22f}, {0.42f, 0.22f}, {0.62f, 0.72f}}, kWhite);
}

void MusicPause(const Pen& p) {
  p.Quad(-0.45f, -0.6f, -0.12f, 0.6f, kWhite);
  p.Quad(0.12f, -0.6f, 0.45f, 0.6f, kWhite);
}

void MusicNext(const Pen& p) {
  p.Poly({{-0.65f, -0.55f}, {0.15f, 0.0f}, {-0.65f, 0.55f}}, kWhite);
  p.Quad(0.22f, -0.55f, 0.45f, 0.55f, kWhite);
}

void MusicPrev(const Pen& p) {
  p.Poly({{0.65f, -0.55f}, {-0.15f, 0.0f}, {0.65f, 0.55f}}, kWhite);
  p.Quad(-0.45f, -0.55f, -0.22f, 0.55f, kWhite);
}

void Spinner(const Pen& p) {
  p.Circle(0, 0, 0.8f, IM_COL32(255, 255, 255, 50), 0.16f);
  p.Arc(0.8f, -kPi / 2, kPi, kWhite, 0.16f);
}

void Sparkle(const Pen& p) {
  p.Poly({{0, -1}, {0.18f, -0.18f}, {1, 0}, {0.18f, 0.18f}}, kWhite);
  p.Poly({{1, 0}, {0.18f, 0.18f}, {0, 1}, {-0.18f, 0.18f}}, kWhite);
  p.Poly({{0, 1}, {-0.18f, 0.18f}, {-1, 0}, {-0.18f, -0.18f}}, kWhite);
  p.Poly({{-1, 0}, {-0.18f, -0.18f}, {0, -1}, {0.18f, -0.18f}}, kWhite);
}

// A blue disc with a white "i": the tooltip's information icon.
void IconInfo(const Pen& p) {
  p.Circle(0, 0, 0.9f, IM_COL32(52, 132, 250, 255));
  p.Circle(0, -0.42f, 0.13f, kWhite);
  p.Quad(-0.11f, -0.16f, 0.11f, 0.55f, kWhite);
}

// A chequered flag on its pole: the tooltip's finish icon.
void IconFinish(const Pen& p) {
  p.Quad(-0.72f, -0.85f, -0.6f, 0.9f, kWhite);
  const float x0 = -0.6f, y0 = -0.8f, cell = 0.34f;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const float x = x0 + col * cell, y = y0 + row * cell;
      p.Quad(x, y, x + cell, y + cell, (row + col) % 2 ? kInk : kWhite);
    }
}

// One eighth of a wheel, pointing up from the middle of its square: the lucky wheel's faces.
void WheelSector(const Pen& p) {
  std::vector<ImVec2> pts{{0, 0}};
  for (int i = 0; i <= 8; ++i) {
    const float a = -kPi / 2 - kPi / 8 + i * kPi / 32;
    pts.push_back({0.98f * std::cos(a), 0.98f * std::sin(a)});
  }
  p.Poly(pts, kWhite);
}

// The icons, the music buttons, the hand, the spinner and the sparkle.
const MenuSprite kIconSprites[] = {
    {"icon_close", IconClose},
    {"icon_back", IconBack},
    {"icon_settings", [](const Pen& p) { Gear(p, kWhite); }},
    {"icon_exit", IconExit},
    {"icon_wheel", IconWheel},
    {"wheel_sector", WheelSector},
    {"icon_gift", IconGift},
    {"icon_rank", IconRank},
    {"icon_trophy", IconTrophy},
    {"icon_star", [](const Pen& p) { Star(p, 0, 0.05f, 0.95f, kWhite); }},
    {"icon_car", IconCar},
    {"icon_video", IconVideo},
    {"icon_tick", IconTick},
    {"icon_play", [](const Pen& p) { p.Poly({{-0.45f, -0.7f}, {0.7f, 0.0f}, {-0.45f, 0.7f}}, kWhite); }},
    {"icon_license", IconLicense},
    {"icon_taxi", IconTaxi},
    {"icon_parking", IconParking},
    {"icon_info", IconInfo},
    {"icon_finish", IconFinish},
    {"avatar", Avatar},

    {"music_play", [](const Pen& p) { p.Poly({{-0.38f, -0.62f}, {0.62f, 0.0f}, {-0.38f, 0.62f}}, kWhite); }},
    {"music_pause", MusicPause},
    {"music_next", MusicNext},
    {"music_prev", MusicPrev},

    {"hand", Hand},
    {"spinner", Spinner},
    {"sparkle", Sparkle},
};
}  // namespace

void AddMenuIconSprites(SpritePainters& r) {
  for (const MenuSprite& s : kIconSprites) r[s.Name] = s.Paint;
}

}  // namespace render
