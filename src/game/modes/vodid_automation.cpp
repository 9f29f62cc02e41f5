/*
 * Publishes a city run as JSON under the automation path "vodid". Each query builds the state
 * afresh from the live city, HUD and car, so nothing is cached between calls, and without a city
 * level manager the path has no value.
 */
#include "game/modes/vodid_automation.hpp"

#include "engine/automation.hpp"
#include "engine/ui/text.hpp"
#include "game/modes/car_navigate.hpp"
#include "game/modes/hud_vodid_manager.hpp"
#include "game/modes/parking_automation.hpp"
#include "game/modes/vodid_city.hpp"
#include "game/modes/vodid_lot.hpp"
#include "game/modes/vodid_lot_manager.hpp"
#include "game/ui/popup_vodid_win.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"

using engine::Json;

namespace {
// Destination is -1 while no bay is chosen. A missing run, car or navigator leaves the route an
// empty array rather than dropping the key, whereas "win" exists only while the win popup does.
std::optional<Json> VodidState() {
  VodidCity* city = VodidCity::InstanceIfExists();
  VodidLotManager* m = city ? city->CurrentVodidLevel.Get() : nullptr;
  if (!m) return std::nullopt;
  Json state = Json::object();
  const VodidLot* lot = m->CurrentLot();
  state["destination"] = lot ? lot->Id : -1;
  const HUDVodidManager* hud = HUDVodidManager::InstanceIfExists();
  const engine::ui::Text* text = hud ? hud->TxtVodidLot.Get() : nullptr;
  // The label's own text is preferred, so a query reports what the HUD holds; the computed value
  // stands in when there is no label.
  state["counter"] = text ? Json(text->text) : Json(m->GetCurrentAmountParkingLot());
  Json bays = Json::array();
  for (const auto& h : m->ParkingLotList)
    if (const VodidLot* l = h.Get()) {
      Json b = BayState(*l);
      const engine::GameObject* marker = l->ArrowBlue.Get();
      b["marker"] = marker && marker->activeSelf();
      bays.push_back(std::move(b));
    }
  state["bays"] = std::move(bays);
  Json route = Json::array();
  if (GameRun* gm = GameRun::Current())
    if (Cars* car = gm->car.Get())
      if (const auto* nav = car->GetComponent<CarNavigate>())
        for (const engine::Vec3& p : nav->Points()) route.push_back({p.x, p.y, p.z});
  state["route"] = std::move(route);
  if (const PopupVodidWin* win = PopupVodidWin::InstanceIfExists()) state["win"] = Json{{"gold", win->TotalGold()}};
  return state;
}
}  // namespace

void RegisterVodidAutomation() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Automation::RegisterPath("vodid", [](std::string_view rest) -> std::optional<Json> {
    // An empty rest yields the whole state; otherwise rest selects a part inside it.
    auto state = VodidState();
    if (!state) return std::nullopt;
    return rest.empty() ? state : engine::Automation::SubPath(*state, rest);
  });
}
