/*
 * Fills one cell of the car strip from a catalogue entry and the player's garage, and turns a tap
 * into a preview in the car panel. Config stores the entry whose id OnClick reads, so it has to
 * run first.
 */
#include "game/ui/car_slot.hpp"

#include <cctype>

#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/string_utils.hpp"
#include "game/ui/car_picture.hpp"
#include "game/ui/new_panel_car.hpp"
#include "game/vehicle/car_catalogue_look.hpp"

std::string CarSlot::IconSprite(int id) {
  std::string style = CarStyleName(CarLookForId(id).Style);
  // tolower is undefined for negative char values, hence the cast to unsigned char.
  for (char& c : style) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "car_side_" + style;
}

void CarSlot::Config(const CarConfig& config) {
  _config = config;
  if (TickIcon) TickIcon->SetActive(false);
  ShowCarPicture(CarIcon.Get(), config.Id);
  const bool owned = CarModels::IsBuy(config.Id);
  if (LockIcon) LockIcon->SetActive(!owned);
  // Ticked only when owned and active; any other car keeps the tick hidden above.
  if (owned && TickIcon) TickIcon->SetActive(CarModels::GetCarData().CarActive == config.Id);
  if (TxtInfo) TxtInfo->text = owned ? "" : Toval::StringUtils::FormatCurrency(config.Gold);
}

void CarSlot::OnClick() {
  SoundUtils::Click();
  New_PanelCar* panel = New_PanelCar::Instance();
  panel->CurrentSlot = GetHandle<CarSlot>();
  panel->CheckGroup(_config.Id);
  panel->ShowCar(_config.Id);
  panel->SetActivePanel(this);
}
