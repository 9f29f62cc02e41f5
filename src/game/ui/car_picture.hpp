#pragma once

namespace engine::ui {
class Image;
}

/// Shows car `id` on `image`: the photograph of its model when frames are drawn, else its style's side
/// view in its body colour (nothing for a null image).
void ShowCarPicture(engine::ui::Image* image, int id);
