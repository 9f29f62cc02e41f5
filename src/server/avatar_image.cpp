/*
 * Draws a player's avatar pixel by pixel in memory and encodes it as a PNG in a string, so no
 * picture is ever stored.
 */
#include "server/avatar_image.hpp"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace server {

std::string AvatarPng(const std::string& id) {
  const std::size_t hash = std::hash<std::string>{}(id);
  // Each channel takes seven bits of the hash and so lies between 60 and 187, darker than the 235
  // of the figure.
  const std::uint8_t background[3] = {static_cast<std::uint8_t>(60 + (hash & 0x7F)),
                                      static_cast<std::uint8_t>(60 + ((hash >> 8) & 0x7F)),
                                      static_cast<std::uint8_t>(60 + ((hash >> 16) & 0x7F))};
  std::vector<std::uint8_t> pixels(AvatarSize * AvatarSize * 3);
  const float c = AvatarSize / 2.0f;
  for (int y = 0; y < AvatarSize; ++y) {
    for (int x = 0; x < AvatarSize; ++x) {
      const float dx = x + 0.5f - c;
      // The head circle spans y = 14.4 to 46.4; the body circle is centred on the bottom edge, so
      // only its upper half shows, from y = 50.
      const float headY = y + 0.5f - AvatarSize * 0.38f;
      const float bodyY = y + 0.5f - AvatarSize * 1.0f;
      const bool head = dx * dx + headY * headY < 16.0f * 16.0f;
      const bool body = dx * dx + bodyY * bodyY < 30.0f * 30.0f;
      std::uint8_t* p = &pixels[static_cast<std::size_t>((y * AvatarSize + x) * 3)];
      for (int k = 0; k < 3; ++k) p[k] = head || body ? 235 : background[k];
    }
  }
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
      &png, AvatarSize, AvatarSize, 3, pixels.data(), AvatarSize * 3);
  return png;
}

}  // namespace server
