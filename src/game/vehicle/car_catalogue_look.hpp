#pragma once
#include <string>

#include "game/vehicle/car_look.hpp"

/// What a catalogue car looks like (from the car catalogue); unknown ids get car 0's look.
CarLook CarLookForId(int id);

/// The style's name as the menus print it ("HATCHBACK", "SPORTS", ...).
std::string CarStyleName(BodyStyle style);
