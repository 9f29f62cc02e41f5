/*
 * Shows and hides the main view, and on the way back from the garage puts the selected car in the
 * showroom.
 */
#include "game/ui/new_panel_bottom.hpp"

#include "game/data/car_models.hpp"
#include "game/ui/car_menu_show_ui.hpp"
#include "game/ui/new_panel_car.hpp"
#include "game/ui/ui_screens.hpp"

void New_PanelBottom::Awake() {
  ComponentBase::Awake();
  UiScreens::Add(this, "MenuMain", [this] { return IsShown(); });
}

void New_PanelBottom::OnDestroy() { UiScreens::Remove(this); }

void New_PanelBottom::Show() {
  // Hide runs this callback even if the car panel was already closed, so Show works from either
  // state.
  New_PanelCar::Instance()->Hide([this] {
    if (Panel) Panel->SetActive(true);
  });
  // The showroom goes on from the car the garage left selected.
  if (CarMenuShowUI* showroom = CarMenuShowUI::InstanceIfExists()) showroom->Show(CarModels::GetCarData().CarActive);
}

void New_PanelBottom::Hide() {
  if (Panel) Panel->SetActive(false);
}
