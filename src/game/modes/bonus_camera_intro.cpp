/*
 * Reuses the parking intro for a bonus run: it copies that intro's handles, lets it set itself up,
 * then writes its own title and goal into the shared panel. Play is passed on to the same intro.
 */
#include "game/modes/bonus_camera_intro.hpp"

#include "engine/ui/text.hpp"
#include "game/modes/bonus_manager.hpp"
#include "game/modes/parking_camera_intro.hpp"

namespace {
// A missing panel, child or text component leaves the text as it was, without an error.
void SetChildText(engine::GameObject* panel, const char* path, const std::string& text) {
  engine::GameObject* o = panel ? panel->Find(path) : nullptr;
  if (auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr) t->text = text;
}
}  // namespace

void BonusCameraIntro::Init() {
  // The panel and its play button are the level intro's; its play button starts this run too.
  ParkingCameraIntro* intro = ParkingCameraIntro::InstanceIfExists();
  if (!intro) return;
  Panel = intro->Panel;
  CameraIntro = intro->CameraIntro;
  CanvasUI = intro->CanvasUI;
  CameraControllerUI = intro->CameraControllerUI;
  intro->Init();
  // The goal text needs the box list, so the manager's Init has to run first; before it the count
  // reads 0.
  const BonusManager* m = BonusManager::InstanceIfExists();
  const int boxes = m ? m->BoxCount() : 0;
  SetChildText(Panel.Get(), "TitleBand/Title", "BONUS LEVEL");
  SetChildText(Panel.Get(), "TitleBand/TxtGoal",
               "Collect the " + std::to_string(boxes) + (boxes == 1 ? " gift box" : " gift boxes") + " for gold and shields");
}

void BonusCameraIntro::OnClickPlay() { PlayLicense(); }

void BonusCameraIntro::PlayLicense() {
  if (ParkingCameraIntro* intro = ParkingCameraIntro::InstanceIfExists()) intro->PlayParking();
}
