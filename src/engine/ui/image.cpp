/*
 * Limits the fill fraction to 0..1 and turns NaN or infinity into 0.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Image::SetFillAmount(float amount) { _fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

}  // namespace engine::ui
