#include "game/modes/vodid_camera_intro.hpp"

#include "game/vehicle/game_run.hpp"

namespace {
void SetShown(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (auto* o = h.Get()) o->SetActive(shown);
}
}  // namespace

void VodidCameraIntro::Init(VodidLotManager&) {
  SetShown(CanvasUI, true);
  SetShown(CameraControllerUI, true);
  // The run's start calls the mode's StartLevel, which is the manager's StartVodid.
  if (GameRun* gm = GameRun::Current()) gm->StartRun();
  SetShown(CameraIntro, false);
}
