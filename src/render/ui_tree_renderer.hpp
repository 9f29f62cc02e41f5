#pragma once

struct ImDrawList;
struct ImFont;

namespace render {

class SceneRenderer;

/// Draws the engine's UI tree (engine::ui::DrawList) into an ImGui draw list.
/// Images whose sprite is "rt:<name>" show the render target of that name (mirror cameras), and
/// "img:<key>" the running game's picture of that key (engine::ImageStore). Particle graphics
/// draw the scene renderer's particles of theirs, moved on by `seconds`.
void DrawUiTree(ImDrawList* list, ImFont* font, SceneRenderer& scene, int screenHeight, float seconds);

/// Installs font metrics of `font` as the UI tree's text measure.
void InstallTextMeasure(ImFont* font);

}  // namespace render
