#include "game/ui/car_picture.hpp"

#include "engine/ui/image.hpp"
#include "game/ui/car_slot.hpp"
#include "game/vehicle/car_catalogue_look.hpp"

void ShowCarPicture(engine::ui::Image* image, int id) {
  if (!image) return;
  image->sprite = CarSlot::IconSprite(id);
  image->color = CarLookForId(id).BodyColor;
  image->preserveAspect = true;
}
