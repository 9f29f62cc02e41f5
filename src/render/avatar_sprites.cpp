#include "render/avatar_sprites.hpp"

#include "render/menu_sprite_kit.hpp"

namespace render {
namespace {
using namespace menu_sprite_kit;

const ImU32 kSkin = IM_COL32(255, 221, 186, 255);
const ImU32 kHair = IM_COL32(82, 54, 36, 255);

// Disc, shoulders in `shirt`, then the face; `longHair` draws hair down to the shoulders behind it.
void Portrait(const Pen& p, ImU32 disc, ImU32 shirt, bool longHair) {
  p.Circle(0, 0, 1.0f, disc);
  if (longHair)
    for (float side : {-1.0f, 1.0f}) {
      // A lock down each side of the face, rounded at its end.
      p.Quad(side * 0.42f - 0.09f, -0.4f, side * 0.42f + 0.09f, 0.12f, kHair);
      p.Circle(side * 0.42f, 0.12f, 0.09f, kHair);
    }
  p.Poly({{-0.7f, 0.78f}, {-0.5f, 0.3f}, {0.5f, 0.3f}, {0.7f, 0.78f}}, shirt);
  p.Circle(0, -0.48f, 0.38f, kHair);
  p.Circle(0, -0.22f, 0.34f, kSkin);
  p.Circle(-0.12f, -0.24f, 0.045f, kInk);
  p.Circle(0.12f, -0.24f, 0.045f, kInk);
}

const MenuSprite kAvatarSprites[] = {
    {"avatar_male", [](const Pen& p) { Portrait(p, IM_COL32(47, 110, 230, 255), IM_COL32(30, 60, 140, 255), false); }},
    {"avatar_female", [](const Pen& p) { Portrait(p, IM_COL32(226, 86, 140, 255), IM_COL32(150, 40, 90, 255), true); }},
    {"avatar_other", [](const Pen& p) { Portrait(p, IM_COL32(40, 170, 120, 255), IM_COL32(20, 100, 70, 255), false); }},
};
}  // namespace

void AddAvatarSprites(SpritePainters& r) {
  for (const MenuSprite& s : kAvatarSprites) r[s.Name] = s.Paint;
}

}  // namespace render
