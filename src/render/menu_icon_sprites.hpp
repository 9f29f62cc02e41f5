#pragma once
#include "render/sprite_pen.hpp"

namespace render {

/// Adds the menus' icons ("icon_close", "icon_back", "icon_settings", "icon_exit", "icon_wheel",
/// "icon_gift", "icon_rank", "icon_trophy", "icon_star", "icon_car", "icon_video", "icon_tick",
/// "icon_play", "icon_license", "icon_taxi", "icon_parking", "avatar"), the music buttons
/// ("music_play", "music_pause", "music_next", "music_prev"), "hand", "spinner" and "sparkle".
void AddMenuIconSprites(SpritePainters& painters);

}  // namespace render
