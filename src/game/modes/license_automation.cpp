/*
 * Publishes the running driving test as JSON under one automation path. Each query builds a new
 * snapshot from the lot manager, the HUD and the win popup, so no state is kept between queries.
 * Without a lot manager there is no result at all, while a missing HUD or popup only leaves its
 * fields out.
 */
#include "game/modes/license_automation.hpp"

#include "engine/automation.hpp"
#include "engine/ui/text.hpp"
#include "game/modes/hud_license_manager.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/ui/popup_license_win.hpp"

using engine::Json;

namespace {
std::optional<Json> LicenseState() {
  LicenseLotManager* m = LicenseLotManager::InstanceIfExists();
  if (!m) return std::nullopt;
  Json state = Json::object();
  state["bays_left"] = m->GetRemainTest();
  state["finished"] = m->IsFinished();
  if (const HUDLicenseManager* hud = HUDLicenseManager::InstanceIfExists()) {
    state["score"] = hud->Score();
    state["time"] = hud->Time();
  }
  Json bays = Json::array();
  for (const auto& lot : m->LicenseLotList)
    if (const LicenseLot* l = lot.Get())
      bays.push_back(Json{{"id", l->Id}, {"color", l->ColorState()}, {"passed", l->IsPassed()}});
  state["bays"] = std::move(bays);
  if (const PopupLicenseWin* win = PopupLicenseWin::InstanceIfExists()) {
    // The text handle can be empty even while the popup exists; the class is then reported as an
    // empty string.
    const engine::ui::Text* cls = win->TxtClass.Get();
    state["win"] = Json{{"gold", win->TotalGold()}, {"class", cls ? cls->text : ""}};
  }
  return state;
}
}  // namespace

void RegisterLicenseAutomation() {
  engine::Automation::RegisterPath("license", [](std::string_view rest) -> std::optional<Json> {
    auto state = LicenseState();
    if (!state) return std::nullopt;
    // The snapshot is built in full before SubPath picks the requested part from it.
    return rest.empty() ? state : engine::Automation::SubPath(*state, rest);
  });
}
