#pragma once
#include <string>
#include <vector>

#include <imgui.h>

namespace render {

/// Where and how a sprite is drawn: its screen rectangle, tint and rotation about its centre.
struct SpriteDraw {
  ImVec2 Min, Max;
  ImU32 Tint = IM_COL32_WHITE;
  float RotationDegrees = 0;  ///< counter-clockwise on screen
};

/// The game's sprites, drawn as vectors so they stay crisp at any window size.
/// Unknown names draw a plain rounded panel in the tint.
class SpriteLibrary {
public:
  static void Draw(ImDrawList* list, const std::string& name, const SpriteDraw& d);
  /// The font of the letter sprites (the UI font); the ImGui default when unset.
  static void SetFont(ImFont* font);
  /// Every sprite name the library draws itself.
  static std::vector<std::string> Names();
  static bool Has(const std::string& name);
};

}  // namespace render
