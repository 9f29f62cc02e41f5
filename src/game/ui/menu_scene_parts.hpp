#pragma once
// Pieces of the menu scene's construction, shared by the files that build it.
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/math.hpp"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui
class LevelSlot;

namespace menu_build {

/// The scene object carrying the menu's singletons (always active).
engine::GameObject* Managers();
/// Builds the level selection screen "MenuPlay" under the canvas.
void PlayPanel(engine::GameObject* canvas);
/// Builds the car screen "MenuCar" under the canvas; `models` are the preview models by car id.
void CarPanel(engine::GameObject* canvas, const std::vector<engine::GameObject*>& models);
/// Adds the showroom to the main view: arrows through the cars `models` (by car id), the lock
/// badge and the workshop button.
void Showroom(engine::GameObject* canvas, const std::vector<engine::GameObject*>& models);
/// A level tile of `size` with its number and lock; the tile's component is added by the caller.
engine::GameObject* LevelTile(const std::string& name, engine::GameObject* parent, float size);
/// Wires a tile's parts to its component.
void WireTile(LevelSlot& slot, engine::GameObject* tile);
/// A pointing hand that bobs towards the point it is placed at, pointing along `direction`, for a
/// moment each time it shows (HandTouchTutorialUI).
engine::GameObject* PointingHand(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                 float rotationDegrees);
/// A square button with an icon over a caption (the bottom bar's kind).
engine::ui::Button& TileButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                               const std::string& icon, engine::Vec4 color, engine::Vec2 size);
/// A counter pill: icon and a text named `textName`.
engine::GameObject* CounterPill(const std::string& name, engine::GameObject* parent, const std::string& icon,
                                engine::Vec4 iconColor, const std::string& textName, float width);

}  // namespace menu_build
