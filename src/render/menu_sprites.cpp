#include "render/menu_sprites.hpp"

namespace render {
namespace {
using Pen = SpritePen;

const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImU32 kShade = IM_COL32(170, 170, 175, 255);  // a surface's darker rim once tinted
const ImU32 kShine = IM_COL32(255, 255, 255, 46);
const ImU32 kInk = IM_COL32(24, 30, 44, 255);

float MinHalf(const Pen& p) { return std::min(p.Hx(), p.Hy()); }

// A raised surface: a darker rim along the bottom, the face, and a soft shine on the upper half.
void Raised(const Pen& p, float rounding) {
  const float r = MinHalf(p) * rounding;
  p.Box(-1, -1, 1, 1, kShade, r);
  p.Box(-1, -1, 1, 0.84f, kWhite, r);
  p.Box(-0.96f, -0.92f, 0.96f, -0.1f, kShine, r * 0.8f);
}

// A level tile in its own colours: face, rim and a lighter top.
void Tile(const Pen& p, ImU32 face, ImU32 rim, ImU32 top) {
  const float r = MinHalf(p) * 0.26f;
  p.Box(-1, -1, 1, 1, rim, r);
  p.Box(-1, -1, 1, 0.86f, face, r);
  p.Box(-0.9f, -0.9f, 0.9f, -0.05f, top, r * 0.8f);
}

void Star(const Pen& p, float cx, float cy, float r, ImU32 c) {
  // A five-pointed star as five triangles around a pentagon.
  ImVec2 outer[5], inner[5];
  for (int i = 0; i < 5; ++i) {
    const float a = -kPi / 2 + i * 2 * kPi / 5, b = a + kPi / 5;
    outer[i] = ImVec2(cx + r * std::cos(a), cy + r * std::sin(a));
    inner[i] = ImVec2(cx + r * 0.45f * std::cos(b), cy + r * 0.45f * std::sin(b));
  }
  for (int i = 0; i < 5; ++i) p.Poly({outer[i], inner[i], inner[(i + 4) % 5]}, c);
  p.Poly({inner[0], inner[1], inner[2], inner[3], inner[4]}, c);
}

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

// Side view of a car, facing right: body, cabin with window, two wheels. y is down.
struct Profile {
  float belt, roof;                  // top of the body and of the cabin
  float rearLow, rearHigh, frontHigh, frontLow;  // cabin corners along x
  float nose, tail;                  // how far the body's front and back top corners slope in
};

void CarSide(const Pen& p, const Profile& f) {
  const float sill = 0.4f;
  p.Poly({{-0.97f + f.tail, f.belt}, {0.97f - f.nose, f.belt}, {0.99f, f.belt + 0.18f}, {0.99f, sill},
          {-0.99f, sill}, {-0.99f, f.belt + 0.1f}},
         kWhite);
  p.Poly({{f.rearLow, f.belt + 0.02f}, {f.rearHigh, f.roof}, {f.frontHigh, f.roof}, {f.frontLow, f.belt + 0.02f}},
         kWhite);
  // Window: the cabin shrunk towards its middle.
  const float mx = (f.rearLow + f.frontLow + f.rearHigh + f.frontHigh) / 4, my = (f.belt + f.roof) / 2;
  auto in = [&](float x, float y) { return ImVec2(mx + (x - mx) * 0.82f, my + (y - my) * 0.72f); };
  p.Poly({in(f.rearLow, f.belt), in(f.rearHigh, f.roof), in(f.frontHigh, f.roof), in(f.frontLow, f.belt)},
         IM_COL32(40, 48, 62, 255));
  p.Quad(-0.99f, sill - 0.05f, 0.99f, sill + 0.02f, IM_COL32(60, 60, 66, 255));
  for (float x : {-0.6f, 0.6f}) {
    p.Circle(x, sill, 0.42f, IM_COL32(28, 28, 32, 255));
    p.Circle(x, sill, 0.22f, IM_COL32(190, 192, 198, 255));
  }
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
}  // namespace

void AddMenuSprites(SpritePainters& r) {
  r["button"] = [](const Pen& p) { Raised(p, 0.36f); };
  r["round_button"] = [](const Pen& p) {
    p.Circle(0, 0.05f, 0.98f, kShade);
    p.Circle(0, 0, 0.93f, kWhite);
    p.Circle(0, -0.28f, 0.6f, kShine);
  };
  r["panel"] = [](const Pen& p) {
    const float rr = MinHalf(p) * 0.12f;
    p.Box(-1, -1, 1, 1, kWhite, rr);
    p.BoxOutline(-1, -1, 1, 1, IM_COL32(255, 255, 255, 60), rr, std::max(1.5f, MinHalf(p) * 0.012f));
  };
  r["panel_header"] = [](const Pen& p) {
    const float rr = p.Hy() * 0.7f;
    p.Box(-1, -1, 1, 1, kWhite, rr, ImDrawFlags_RoundCornersTop);
    p.Box(-1, -1, 1, -0.1f, kShine, rr, ImDrawFlags_RoundCornersTop);
  };
  r["frame"] = [](const Pen& p) {
    const float t = std::max(2.0f, MinHalf(p) * 0.07f);
    p.BoxOutline(-1, -1, 1, 1, kWhite, MinHalf(p) * 0.3f, t);
  };
  r["pill"] = [](const Pen& p) { p.Box(-1, -1, 1, 1, kWhite, MinHalf(p)); };
  r["tab"] = [](const Pen& p) { p.Box(-1, -1, 1, 1, kWhite, MinHalf(p) * 0.5f); };
  r["gradient_v"] = [](const Pen& p) { p.Gradient(IM_COL32(255, 255, 255, 255), IM_COL32(120, 130, 150, 255)); };

  r["level_pass"] = [](const Pen& p) {
    Tile(p, IM_COL32(46, 170, 100, 255), IM_COL32(26, 112, 64, 255), IM_COL32(255, 255, 255, 40));
    for (int i = -1; i <= 1; ++i) Star(p, i * 0.3f, 0.62f - (i == 0 ? 0.05f : 0), 0.14f, IM_COL32(255, 214, 70, 255));
  };
  r["level_current"] = [](const Pen& p) {
    Tile(p, IM_COL32(255, 150, 30, 255), IM_COL32(190, 92, 10, 255), IM_COL32(255, 255, 255, 60));
    p.BoxOutline(-0.96f, -0.96f, 0.96f, 0.82f, IM_COL32(255, 255, 255, 220), MinHalf(p) * 0.22f,
                 std::max(2.0f, MinHalf(p) * 0.06f));
  };
  r["level_lock"] = [](const Pen& p) {
    Tile(p, IM_COL32(66, 80, 106, 255), IM_COL32(40, 50, 70, 255), IM_COL32(255, 255, 255, 18));
  };

  r["icon_close"] = [](const Pen& p) {
    p.Line(-0.5f, -0.5f, 0.5f, 0.5f, kWhite, 0.2f);
    p.Line(-0.5f, 0.5f, 0.5f, -0.5f, kWhite, 0.2f);
  };
  r["icon_back"] = [](const Pen& p) {
    p.Line(0.25f, -0.6f, -0.35f, 0.0f, kWhite, 0.22f);
    p.Line(-0.35f, 0.0f, 0.25f, 0.6f, kWhite, 0.22f);
    p.Circle(-0.35f, 0, 0.11f, kWhite);
  };
  r["icon_settings"] = [](const Pen& p) { Gear(p, kWhite); };
  r["icon_exit"] = [](const Pen& p) {
    p.Arc(0.62f, -kPi / 2 + 0.65f, 3 * kPi / 2 - 0.65f, kWhite, 0.17f);
    p.Line(0, -0.85f, 0, -0.1f, kWhite, 0.17f);
  };
  r["icon_wheel"] = [](const Pen& p) {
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
  };
  // One eighth of a wheel, pointing up from the middle of its square: the lucky wheel's faces.
  r["wheel_sector"] = [](const Pen& p) {
    std::vector<ImVec2> pts{{0, 0}};
    for (int i = 0; i <= 8; ++i) {
      const float a = -kPi / 2 - kPi / 8 + i * kPi / 32;
      pts.push_back({0.98f * std::cos(a), 0.98f * std::sin(a)});
    }
    p.Poly(pts, kWhite);
  };
  r["icon_gift"] = [](const Pen& p) {
    const ImU32 box = IM_COL32(255, 92, 120, 255), rib = IM_COL32(255, 214, 70, 255);
    p.Quad(-0.75f, -0.2f, 0.75f, 0.85f, box);
    p.Quad(-0.88f, -0.45f, 0.88f, -0.15f, box);
    p.Quad(-0.12f, -0.45f, 0.12f, 0.85f, rib);
    p.Circle(-0.28f, -0.6f, 0.2f, rib, 0.1f);
    p.Circle(0.28f, -0.6f, 0.2f, rib, 0.1f);
  };
  r["icon_rank"] = [](const Pen& p) {
    p.Quad(-0.3f, -0.3f, 0.3f, 0.8f, IM_COL32(255, 206, 60, 255));
    p.Quad(-0.9f, 0.1f, -0.3f, 0.8f, IM_COL32(200, 210, 225, 255));
    p.Quad(0.3f, 0.3f, 0.9f, 0.8f, IM_COL32(220, 140, 80, 255));
    Star(p, 0, -0.65f, 0.3f, kWhite);
  };
  r["icon_trophy"] = [](const Pen& p) {
    p.Poly({{-0.6f, -0.8f}, {0.6f, -0.8f}, {0.45f, -0.05f}, {0.0f, 0.2f}, {-0.45f, -0.05f}}, kWhite);
    p.Arc(0.24f, kPi / 2, 3 * kPi / 2, kWhite, 0.1f, -0.58f, -0.52f);
    p.Arc(0.24f, -kPi / 2, kPi / 2, kWhite, 0.1f, 0.58f, -0.52f);
    p.Quad(-0.1f, 0.15f, 0.1f, 0.55f, kWhite);
    p.Quad(-0.45f, 0.55f, 0.45f, 0.8f, kWhite);
  };
  r["icon_star"] = [](const Pen& p) { Star(p, 0, 0.05f, 0.95f, kWhite); };
  r["icon_car"] = [](const Pen& p) {
    // Front view: body, windscreen, lamps, wheels.
    p.Box(-0.85f, -0.15f, 0.85f, 0.5f, kWhite, MinHalf(p) * 0.2f);
    p.Poly({{-0.6f, -0.15f}, {-0.42f, -0.7f}, {0.42f, -0.7f}, {0.6f, -0.15f}}, kWhite);
    p.Poly({{-0.48f, -0.2f}, {-0.34f, -0.6f}, {0.34f, -0.6f}, {0.48f, -0.2f}}, IM_COL32(60, 80, 110, 255));
    p.Circle(-0.55f, 0.15f, 0.13f, IM_COL32(255, 220, 120, 255));
    p.Circle(0.55f, 0.15f, 0.13f, IM_COL32(255, 220, 120, 255));
    p.Quad(-0.8f, 0.5f, -0.5f, 0.8f, kWhite);
    p.Quad(0.5f, 0.5f, 0.8f, 0.8f, kWhite);
  };
  r["icon_video"] = [](const Pen& p) {
    p.Box(-0.9f, -0.55f, 0.45f, 0.55f, kWhite, MinHalf(p) * 0.18f);
    p.Poly({{0.45f, -0.1f}, {0.95f, -0.45f}, {0.95f, 0.45f}, {0.45f, 0.1f}}, kWhite);
    p.Poly({{-0.4f, -0.3f}, {0.1f, 0.0f}, {-0.4f, 0.3f}}, IM_COL32(120, 80, 220, 255));
  };
  r["icon_tick"] = [](const Pen& p) {
    p.Line(-0.6f, 0.0f, -0.15f, 0.45f, kWhite, 0.24f);
    p.Line(-0.15f, 0.45f, 0.65f, -0.45f, kWhite, 0.24f);
  };
  r["icon_play"] = [](const Pen& p) { p.Poly({{-0.45f, -0.7f}, {0.7f, 0.0f}, {-0.45f, 0.7f}}, kWhite); };
  r["icon_license"] = [](const Pen& p) {
    p.Box(-0.95f, -0.62f, 0.95f, 0.62f, kWhite, MinHalf(p) * 0.14f);
    p.Circle(-0.48f, -0.08f, 0.22f, IM_COL32(80, 110, 160, 255));
    p.Quad(-0.72f, 0.18f, -0.24f, 0.42f, IM_COL32(80, 110, 160, 255));
    for (float y : {-0.3f, -0.02f, 0.26f}) p.Quad(0.0f, y - 0.06f, 0.75f, y + 0.06f, IM_COL32(150, 160, 180, 255));
  };
  r["icon_taxi"] = [](const Pen& p) {
    p.Box(-0.5f, -0.75f, 0.5f, -0.42f, IM_COL32(255, 206, 40, 255), MinHalf(p) * 0.1f);
    p.Box(-0.9f, -0.25f, 0.9f, 0.5f, IM_COL32(255, 206, 40, 255), MinHalf(p) * 0.2f);
    p.Poly({{-0.6f, -0.25f}, {-0.4f, -0.5f}, {0.4f, -0.5f}, {0.6f, -0.25f}}, IM_COL32(255, 206, 40, 255));
    for (int i = -3; i < 3; ++i) p.Quad(i * 0.2f, 0.05f, i * 0.2f + 0.1f, 0.18f, kInk);
    p.Quad(-0.8f, 0.5f, -0.5f, 0.8f, kInk);
    p.Quad(0.5f, 0.5f, 0.8f, 0.8f, kInk);
  };
  r["icon_parking"] = [](const Pen& p) {
    p.Box(-0.85f, -0.85f, 0.85f, 0.85f, IM_COL32(47, 110, 230, 255), MinHalf(p) * 0.3f);
    // The letter P: a stem and a bowl from the top to the middle.
    p.Line(-0.32f, -0.62f, -0.32f, 0.62f, kWhite, 0.22f);
    p.Line(-0.32f, -0.52f, 0.02f, -0.52f, kWhite, 0.2f);
    p.Line(-0.32f, 0.04f, 0.02f, 0.04f, kWhite, 0.2f);
    p.Arc(0.28f, -kPi / 2, kPi / 2, kWhite, 0.2f, 0.02f, -0.24f);
  };
  r["avatar"] = [](const Pen& p) {
    p.Circle(0, 0, 1.0f, IM_COL32(47, 110, 230, 255));
    p.Circle(0, -0.22f, 0.34f, kWhite);
    p.Poly({{-0.62f, 0.72f}, {-0.42f, 0.22f}, {0.42f, 0.22f}, {0.62f, 0.72f}}, kWhite);
  };
  r["music_play"] = [](const Pen& p) { p.Poly({{-0.38f, -0.62f}, {0.62f, 0.0f}, {-0.38f, 0.62f}}, kWhite); };
  r["music_pause"] = [](const Pen& p) {
    p.Quad(-0.45f, -0.6f, -0.12f, 0.6f, kWhite);
    p.Quad(0.12f, -0.6f, 0.45f, 0.6f, kWhite);
  };
  r["music_next"] = [](const Pen& p) {
    p.Poly({{-0.65f, -0.55f}, {0.15f, 0.0f}, {-0.65f, 0.55f}}, kWhite);
    p.Quad(0.22f, -0.55f, 0.45f, 0.55f, kWhite);
  };
  r["music_prev"] = [](const Pen& p) {
    p.Poly({{0.65f, -0.55f}, {-0.15f, 0.0f}, {0.65f, 0.55f}}, kWhite);
    p.Quad(-0.45f, -0.55f, -0.22f, 0.55f, kWhite);
  };
  r["hand"] = [](const Pen& p) { Hand(p); };
  r["spinner"] = [](const Pen& p) {
    p.Circle(0, 0, 0.8f, IM_COL32(255, 255, 255, 50), 0.16f);
    p.Arc(0.8f, -kPi / 2, kPi, kWhite, 0.16f);
  };
  r["sparkle"] = [](const Pen& p) {
    p.Poly({{0, -1}, {0.18f, -0.18f}, {1, 0}, {0.18f, 0.18f}}, kWhite);
    p.Poly({{1, 0}, {0.18f, 0.18f}, {0, 1}, {-0.18f, 0.18f}}, kWhite);
    p.Poly({{0, 1}, {-0.18f, 0.18f}, {-1, 0}, {-0.18f, -0.18f}}, kWhite);
    p.Poly({{-1, 0}, {-0.18f, -0.18f}, {0, -1}, {0.18f, -0.18f}}, kWhite);
  };

  const std::pair<const char*, Profile> cars[] = {
      {"hatchback", {-0.05f, -0.62f, -0.88f, -0.78f, 0.08f, 0.42f, 0.12f, 0.02f}},
      {"saloon", {-0.02f, -0.58f, -0.62f, -0.42f, 0.12f, 0.45f, 0.18f, 0.1f}},
      {"estate", {-0.04f, -0.6f, -0.92f, -0.88f, 0.14f, 0.45f, 0.16f, 0.0f}},
      {"suv", {-0.18f, -0.76f, -0.92f, -0.88f, 0.2f, 0.5f, 0.1f, 0.0f}},
      {"pickup", {-0.14f, -0.72f, -0.18f, -0.12f, 0.3f, 0.55f, 0.1f, 0.0f}},
      {"van", {-0.1f, -0.88f, -0.96f, -0.96f, 0.52f, 0.9f, 0.02f, 0.0f}},
      {"sports", {0.06f, -0.42f, -0.5f, -0.22f, 0.18f, 0.62f, 0.25f, 0.1f}},
  };
  for (const auto& [name, profile] : cars) {
    const Profile f = profile;
    r[std::string("car_side_") + name] = [f](const Pen& p) { CarSide(p, f); };
  }
}

}  // namespace render
