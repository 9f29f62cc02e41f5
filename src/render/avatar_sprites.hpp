#pragma once
#include "render/sprite_pen.hpp"

namespace render {

/// Adds the licence card's default portraits: "avatar_male", "avatar_female" and "avatar_other",
/// each a head and shoulders on a disc of its own colour.
void AddAvatarSprites(SpritePainters& painters);

}  // namespace render
