/*
 * Finds a car's appearance by catalogue id, falling back on car 0 and then on a default CarLook,
 * and gives each body style its menu name.
 */
#include "game/vehicle/car_catalogue_look.hpp"

#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/car_templates.hpp"

CarLook CarLookForId(int id) {
  const CarSpec* model = CarSpecs::Get(id);
  if (!model) model = CarSpecs::Get(0);
  return model ? LookOf(*model) : CarLook{};
}

std::string CarStyleName(BodyStyle style) {
  switch (style) {
    case BodyStyle::Hatchback: return "HATCHBACK";
    case BodyStyle::Saloon: return "SALOON";
    case BodyStyle::Estate: return "ESTATE";
    case BodyStyle::Suv: return "SUV";
    case BodyStyle::Pickup: return "PICKUP";
    case BodyStyle::Van: return "VAN";
    case BodyStyle::Sports: return "SPORTS";
    case BodyStyle::Coupe: return "COUPE";
  }
  // Reached only by a value outside the listed styles.
  return "CAR";
}
