#pragma once

namespace engine {
class GameObject;
}
class ArrowTutorial;

/// Builds the tutorial of the game scene on its driving interface: the points at the controls
/// (both layouts), the arrow with its hint and the dimming layer, and the arrow and tutorial
/// managers on `managers`. Needs the interface built (BuildDrivingContent); returns the arrow.
ArrowTutorial* BuildTutorialContent(engine::GameObject* canvas, engine::GameObject* managers);

/// Adds the tutorial to every game scene (once a process).
void RegisterTutorials();
