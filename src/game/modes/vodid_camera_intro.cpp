#include "game/modes/vodid_camera_intro.hpp"

#include "game/vehicle/game_run.hpp"
#include "game/ui/node_toggle.hpp"

void VodidCameraIntro::Init(VodidLotManager&) {
  SetShown(CanvasUI, true);
  SetShown(CameraControllerUI, true);
  // The run's start calls the mode's StartLevel, which is the manager's StartVodid.
  if (GameRun* gm = GameRun::Current()) gm->StartRun();
  SetShown(CameraIntro, false);
}
