#pragma once

namespace engine {
class GameObject;
}
class GameRun;

/// Builds the camera and mirror controls of the driving interface under `area` (the HUD's safe
/// area), their scene singletons on `controllers`, and hands the view switcher to `gm`
/// (C_Camera). Node paths under the area: "TouchCamera" (the orbit drag surface, under every
/// other control), "ButtonCamera", "Zoom/ButtonZoom", "Zoom/ButtonReset", "InteriorView/LookLeft",
/// "InteriorView/LookRight", "HandCamera" (with "NeverShow"), "ButtonAdjustMirror",
/// "HandAdjustMirror", "AdjustMirror" (with "ML_Up|ML_Down|ML_Left|ML_Right", the same with MR_,
/// and "Reset").
void BuildCameraHud(engine::GameObject* area, engine::GameObject* controllers, GameRun* gm);
