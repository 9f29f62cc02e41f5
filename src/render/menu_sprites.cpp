#include "render/menu_sprites.hpp"

#include "render/avatar_sprites.hpp"
#include "render/menu_icon_sprites.hpp"
#include "render/menu_sprite_kit.hpp"

namespace render {
using namespace menu_sprite_kit;

void menu_sprite_kit::Star(const Pen& p, float cx, float cy, float r, ImU32 c) {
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

namespace {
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

void RoundButton(const Pen& p) {
  p.Circle(0, 0.05f, 0.98f, kShade);
  p.Circle(0, 0, 0.93f, kWhite);
  p.Circle(0, -0.28f, 0.6f, kShine);
}

void Panel(const Pen& p) {
  const float rr = MinHalf(p) * 0.12f;
  p.Box(-1, -1, 1, 1, kWhite, rr);
  p.BoxOutline(-1, -1, 1, 1, IM_COL32(255, 255, 255, 60), rr, std::max(1.5f, MinHalf(p) * 0.012f));
}

void PanelHeader(const Pen& p) {
  const float rr = p.Hy() * 0.7f;
  p.Box(-1, -1, 1, 1, kWhite, rr, ImDrawFlags_RoundCornersTop);
  p.Box(-1, -1, 1, -0.1f, kShine, rr, ImDrawFlags_RoundCornersTop);
}

void Frame(const Pen& p) {
  const float t = std::max(2.0f, MinHalf(p) * 0.07f);
  p.BoxOutline(-1, -1, 1, 1, kWhite, MinHalf(p) * 0.3f, t);
}

// The tile's stars are the level's own, drawn over it by the grid: the picture has none.
void LevelPass(const Pen& p) {
  Tile(p, IM_COL32(46, 170, 100, 255), IM_COL32(26, 112, 64, 255), IM_COL32(255, 255, 255, 40));
}

void LevelCurrent(const Pen& p) {
  Tile(p, IM_COL32(255, 150, 30, 255), IM_COL32(190, 92, 10, 255), IM_COL32(255, 255, 255, 60));
  p.BoxOutline(-0.96f, -0.96f, 0.96f, 0.82f, IM_COL32(255, 255, 255, 220), MinHalf(p) * 0.22f,
               std::max(2.0f, MinHalf(p) * 0.06f));
}

void LevelLock(const Pen& p) {
  Tile(p, IM_COL32(66, 80, 106, 255), IM_COL32(40, 50, 70, 255), IM_COL32(255, 255, 255, 18));
}

// The surfaces and the level tiles.
const MenuSprite kMenuSprites[] = {
    {"button", [](const Pen& p) { Raised(p, 0.36f); }},
    {"round_button", RoundButton},
    {"panel", Panel},
    {"panel_header", PanelHeader},
    {"frame", Frame},
    {"pill", [](const Pen& p) { p.Box(-1, -1, 1, 1, kWhite, MinHalf(p)); }},
    {"tab", [](const Pen& p) { p.Box(-1, -1, 1, 1, kWhite, MinHalf(p) * 0.5f); }},
    {"gradient_v", [](const Pen& p) { p.Gradient(IM_COL32(255, 255, 255, 255), IM_COL32(120, 130, 150, 255)); }},

    {"level_pass", LevelPass},
    {"level_current", LevelCurrent},
    {"level_lock", LevelLock},
};
}  // namespace

void AddMenuSprites(SpritePainters& r) {
  for (const MenuSprite& s : kMenuSprites) r[s.Name] = s.Paint;
  AddMenuIconSprites(r);
  AddAvatarSprites(r);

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
