#pragma once
#include <algorithm>
#include <cmath>

#include "render/sprite_pen.hpp"

/// What the painters of the menu sprites share: their colours, measures and shapes.
namespace render::menu_sprite_kit {

using Pen = SpritePen;

/// White, to be tinted.
inline const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
/// A surface's darker rim once tinted.
inline const ImU32 kShade = IM_COL32(170, 170, 175, 255);
/// The soft shine on a surface's upper half.
inline const ImU32 kShine = IM_COL32(255, 255, 255, 46);
/// Dark outlines and glyphs.
inline const ImU32 kInk = IM_COL32(24, 30, 44, 255);

/// Half the sprite's shorter side, in pixels.
inline float MinHalf(const Pen& p) { return std::min(p.Hx(), p.Hy()); }

/// A five-pointed star of radius `r` (unit square) centred on (cx, cy).
void Star(const Pen& p, float cx, float cy, float r, ImU32 c);

/// One row of a sprite table: the sprite's name and its painter.
struct MenuSprite {
  const char* Name;
  void (*Paint)(const Pen&);
};

}  // namespace render::menu_sprite_kit
