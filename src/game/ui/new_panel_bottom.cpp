#include "game/ui/new_panel_bottom.hpp"

#include "game/ui/new_panel_car.hpp"
#include "game/ui/ui_screens.hpp"

void New_PanelBottom::Awake() {
  ComponentBase::Awake();
  UiScreens::Add(this, "MenuMain", [this] { return IsShown(); });
}

void New_PanelBottom::OnDestroy() { UiScreens::Remove(this); }

void New_PanelBottom::Show() {
  New_PanelCar::Instance()->Hide([this] {
    if (Panel) Panel->SetActive(true);
  });
}

void New_PanelBottom::Hide() {
  if (Panel) Panel->SetActive(false);
}
