#pragma once

namespace engine {
class GameObject;
}

/// Builds the first-play panels of the game scene over the intro: the driving test's pages
/// (LicenseTutorialFirstPlay) and the Parking pages with the layout and engine-button choices
/// (ParkingTutorialFirstPlay), which the intro's "HOW TO PLAY" button opens. The pages draw the
/// interface's own controls and name the player's keys.
void BuildFirstPlayPages(engine::GameObject* canvas, engine::GameObject* managers);
