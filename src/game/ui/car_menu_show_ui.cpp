/*
 * Shows one car of the menu at a time, with Start and both arrows going through Show. Browsing to
 * an owned car equips it at once; any other shows the lock, its price and the terms of the video
 * unlock.
 */
#include "game/ui/car_menu_show_ui.hpp"

#include <string>

#include "engine/ui/text.hpp"
#include "game/data/car_models.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/string_utils.hpp"

void CarMenuShowUI::Start() { Show(CarModels::GetCarData().CarActive); }

void CarMenuShowUI::Show(int id) {
  _index = id;
  // List positions double as car ids, so the order of CarList must match the car data.
  for (std::size_t i = 0; i < CarList.size(); ++i)
    if (CarList[i]) CarList[i]->SetActive(static_cast<int>(i) == id);
  const bool owned = CarModels::IsBuy(id);
  if (CarLock) CarLock->SetActive(!owned);
  if (owned) {
    CarModels::Equip(id);
    return;
  }
  const CarConfig* car = CarModels::GetCarConfig(id);
  if (!car) return;
  if (TxtPrice) TxtPrice->text = car->Gold > 0 ? Toval::StringUtils::FormatCurrency(car->Gold) : "NOT FOR SALE";
  if (TxtRequired)
    TxtRequired->text = PlayerModels::GetPlayerData().ParkingMaxLevel >= car->LevelRequireAds
                            ? "OR UNLOCK IT WITH A VIDEO"
                            : "VIDEO UNLOCK FROM LEVEL " + std::to_string(car->LevelRequireAds);
}

// Wraps at the end: with five cars, next from 4 shows 0, and previous from 0 shows 4.
void CarMenuShowUI::OnClickNext() { Show(_index + 1 >= static_cast<int>(CarList.size()) ? 0 : _index + 1); }

void CarMenuShowUI::OnClickPrev() { Show(_index - 1 < 0 ? static_cast<int>(CarList.size()) - 1 : _index - 1); }
