#pragma once
#include <string>

#include "game/vehicle/car_look.hpp"

/// What each of the 20 catalogue cars looks like: its body style and colours, with the size typical
/// of the style (metres). Ids outside 0-19 get car 0's look.
CarLook CarLookForId(int id);

/// The style's name as the menus print it ("HATCHBACK", "SPORTS", ...).
std::string CarStyleName(BodyStyle style);
