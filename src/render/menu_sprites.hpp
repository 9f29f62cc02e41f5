#pragma once
#include "render/sprite_pen.hpp"

namespace render {

/// Adds the sprites of the menus and popups: surfaces ("button", "round_button", "panel",
/// "panel_header", "frame", "pill", "tab", "gradient_v"), level tiles ("level_pass", "level_current",
/// "level_lock"), icons ("icon_close", "icon_back", "icon_settings", "icon_exit", "icon_wheel",
/// "icon_gift", "icon_rank", "icon_trophy", "icon_star", "icon_car", "icon_video", "icon_tick",
/// "icon_play", "icon_license", "icon_taxi", "icon_parking", "avatar"), the music buttons
/// ("music_play", "music_pause", "music_next", "music_prev"), "hand", "spinner", "sparkle", and the
/// car side views "car_side_<style>" (hatchback, saloon, estate, suv, pickup, van, sports), drawn
/// white to be tinted with the body colour.
void AddMenuSprites(SpritePainters& painters);

}  // namespace render
