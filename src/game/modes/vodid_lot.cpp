/*
 * Keeps the marker in step with the bay's state: each transition runs the ParkingLot version
 * first, then shows or hides ArrowBlue.
 */
#include "game/modes/vodid_lot.hpp"

void VodidLot::ShowMarker(bool shown) {
  if (auto* marker = ArrowBlue.Get()) marker->SetActive(shown);
}

void VodidLot::NoAction() {
  ParkingLot::NoAction();
  ShowMarker(false);
}

void VodidLot::Action() {
  ParkingLot::Action();
  ShowMarker(true);
}

void VodidLot::Success() {
  ParkingLot::Success();
  ShowMarker(false);
}

void VodidLot::Passed() {
  ParkingLot::Passed();
  ShowMarker(false);
}
