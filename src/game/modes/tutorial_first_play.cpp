/*
 * Steps through the first-play pages and, after the last, hides the panel and starts the parking
 * intro.
 */
#include "game/modes/tutorial_first_play.hpp"

#include "game/modes/parking_camera_intro.hpp"
#include "game/ui/node_toggle.hpp"

void TutorialFirstPlay::Show() {
  SetShown(Panel, true);
  _index = 0;
  // _index stays one ahead of the page shown. With three pages it is 1 after Show and 3 on the
  // last page, where the next press closes the panel.
  ShowPage(_index++);
}

void TutorialFirstPlay::OnClickNext() {
  if (_index >= static_cast<int>(TutorialList.size())) {
    _index = 0;
    SetShown(Panel, false);
    if (ParkingCameraIntro* intro = ParkingCameraIntro::InstanceIfExists()) intro->PlayParking();
    return;
  }
  ShowPage(_index++);
}

void TutorialFirstPlay::ShowPage(int page) {
  for (std::size_t i = 0; i < TutorialList.size(); ++i) SetShown(TutorialList[i], static_cast<int>(i) == page);
  SetText(TxtNext, page + 1 >= static_cast<int>(TutorialList.size()) ? "PLAY" : "NEXT");
}

bool TutorialFirstPlay::IsShown() const {
  const engine::GameObject* panel = Panel.Get();
  return panel && panel->activeInHierarchy();
}

int TutorialFirstPlay::Page() const { return IsShown() ? _index - 1 : -1; }
