#include "game/ui/car_picture.hpp"

#include "engine/ui/image.hpp"
#include "game/ui/car_slot.hpp"
#include "game/ui/car_thumbnails.hpp"
#include "game/vehicle/car_catalogue_look.hpp"
#include "render/render_system.hpp"

void ShowCarPicture(engine::ui::Image* image, int id) {
  if (!image) return;
  image->preserveAspect = true;
  // Where frames are drawn, the studio's photograph of the model; the side view stands in without.
  if (render::RenderSystem::Current()) {
    image->sprite = CarThumbnailSprite(id);
    image->color = engine::Vec4(1);
    return;
  }
  image->sprite = CarSlot::IconSprite(id);
  image->color = CarLookForId(id).BodyColor;
}
