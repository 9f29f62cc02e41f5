/*
 * Switches a Parking level from its intro view to driving: Init rearms the one-time start and
 * shows the intro, and PlayParking reveals the driving interface, starts the run and hides the
 * intro.
 */
#include "game/modes/parking_camera_intro.hpp"

#include "game/data/game_context.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/ui/node_toggle.hpp"

void ParkingCameraIntro::Init() {
  _played = false;
  SetShown(Panel, true);
  SetShown(CameraIntro, true);
  SetShown(Level3Tut, GameContext::GetCurrentParking() == HintLevel && GameContext::IsParkingMode());
}

void ParkingCameraIntro::OnClickPlay() { PlayParking(); }

void ParkingCameraIntro::PlayParking() {
  // The play button and the first-play tutorial may both ask: the run starts once.
  if (_played) return;
  // Set before StartRun, so a nested call during it returns early.
  _played = true;
  SetShown(CanvasUI, true);
  SetShown(CameraControllerUI, true);
  if (GameRun* gm = GameRun::Current()) gm->StartRun();
  SetShown(Panel, false);
  SetShown(CameraIntro, false);
  SetShown(Level3Tut, false);
}
