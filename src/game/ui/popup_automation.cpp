/*
 * Makes the popup registry readable to automation through two state paths, which take no further
 * path part: anything after the name yields no value.
 */
#include "game/ui/popup_automation.hpp"

#include "engine/automation.hpp"
#include "game/ui/ui_screens.hpp"

void RegisterPopupAutomation() {
  using engine::Automation;
  using engine::Json;
  Automation::RegisterPath("ui.visible", [](std::string_view rest) -> std::optional<Json> {
    if (!rest.empty()) return std::nullopt;
    return Json(UiScreens::Visible());
  });
  Automation::RegisterPath("ui.screens", [](std::string_view rest) -> std::optional<Json> {
    if (!rest.empty()) return std::nullopt;
    return Json(UiScreens::All());
  });
}
