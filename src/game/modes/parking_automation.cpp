/*
 * Answers automation queries about a Parking level with JSON. Each query builds a fresh snapshot
 * from the live scene objects, from which SubPath picks the requested field. Without a bay manager
 * or weather component the answer is nullopt.
 */
#include "game/modes/parking_automation.hpp"

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/ui/text.hpp"
#include "game/data/setting_data.hpp"
#include "game/modes/hud_parking_manager.hpp"
#include "game/modes/level_weather.hpp"
#include "game/modes/parking_lot.hpp"
#include "game/modes/parking_lot_manager.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/popup_revive.hpp"

using engine::Json;

Json BayState(const ParkingLot& lot) {
  Json b = Json::object();
  b["id"] = lot.Id;
  b["color"] = lot.ColorState();
  b["passed"] = lot.IsPassed();
  b["probes"] = lot.NumberPass();
  return b;
}

namespace {
std::optional<Json> ParkingState() {
  ParkingLotManager* m = ParkingLotManager::InstanceIfExists();
  if (!m) return std::nullopt;
  Json state = Json::object();
  state["index"] = m->Index();
  const HUDParkingManager* hud = HUDParkingManager::InstanceIfExists();
  const engine::ui::Text* text = hud ? hud->TxtParkingLot.Get() : nullptr;
  // The panel's text is a string, while the fallback without it is the manager's number, so the
  // JSON type can differ.
  state["counter"] = text ? Json(text->text) : Json(m->GetCurrentAmountParkingLot());
  Json bays = Json::array();
  // Empty handles are skipped, so array index and bay id can drift apart: with the second of three
  // bays gone, bays.1 has id 2.
  for (const auto& lot : m->ParkingLotList)
    if (const ParkingLot* l = lot.Get()) bays.push_back(BayState(*l));
  state["bays"] = std::move(bays);
  state["night"] = m->IsNight;
  return state;
}

// With neither popup present this returns an empty object, not nullopt, and leaves the missing key
// to SubPath.
std::optional<Json> PopupState() {
  Json popups = Json::object();
  if (const PopupParkingWin* win = PopupParkingWin::InstanceIfExists())
    popups["win"] = Json{{"gold", win->TotalGold()}, {"time", win->TimeLeft()}};
  if (const PopupRevive* revive = PopupRevive::InstanceIfExists()) popups["revive"] = Json{{"time", revive->TimeLeft()}};
  return popups;
}
}  // namespace

void RegisterParkingAutomation() {
  engine::Automation::RegisterPath("weather", [](std::string_view rest) -> std::optional<Json> {
    const LevelWeather* w = engine::Engine::Get().FindObjectOfType<LevelWeather>();
    if (!w) return std::nullopt;
    // The weather value is used directly as an index, so the list must keep the enum's order.
    if (rest == "shown") return Json(SettingData::WeatherList()[static_cast<std::size_t>(w->Weather())]);
    if (rest == "drops") return Json(w->Drops());
    return std::nullopt;
  });
  engine::Automation::RegisterPath("parking", [](std::string_view rest) -> std::optional<Json> {
    // A prefix test, so "win" and "win.gold" both match; handled first because popups need no bay
    // manager.
    if (rest.rfind("win", 0) == 0 || rest.rfind("revive", 0) == 0) {
      auto popups = PopupState();
      return popups ? engine::Automation::SubPath(*popups, rest) : std::nullopt;
    }
    auto state = ParkingState();
    if (!state) return std::nullopt;
    return rest.empty() ? state : engine::Automation::SubPath(*state, rest);
  });
}
