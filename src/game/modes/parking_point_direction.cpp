/*
 * Tracks whether the car's front probe is inside the trigger; InActive blocks entries, while an
 * exit still clears the flag.
 */
#include "game/modes/parking_point_direction.hpp"

#include "game/data/constants.hpp"

void ParkingPointDirection::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (contact.CompareTag(Tags::CarHead) && !InActive) _isCorrect = true;
}

void ParkingPointDirection::OnTriggerExit(const engine::ContactInfo& contact) {
  if (contact.CompareTag(Tags::CarHead)) _isCorrect = false;
}
