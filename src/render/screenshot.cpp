/*
 * Copies the current framebuffer into memory as tightly packed RGBA bytes, and writes such a
 * buffer to disk as a PNG.
 */
#include "render/screenshot.hpp"

#include <epoxy/gl.h>

#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/log.hpp"

namespace render {

std::vector<unsigned char> ReadFramebuffer(int w, int h) {
  std::vector<unsigned char> px(static_cast<std::size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  // GL's first row is the bottom one.
  std::vector<unsigned char> row(static_cast<std::size_t>(w) * 4);
  // Swaps rows from both ends towards the middle; with h = 5 it swaps 0 with 4 and 1 with 3, and
  // row 2 stays where it is.
  for (int y = 0; y < h / 2; ++y) {
    unsigned char* a = px.data() + static_cast<std::size_t>(y) * w * 4;
    unsigned char* b = px.data() + static_cast<std::size_t>(h - 1 - y) * w * 4;
    std::memcpy(row.data(), a, row.size());
    std::memcpy(a, b, row.size());
    std::memcpy(b, row.data(), row.size());
  }
  return px;
}

bool SavePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
  // The stride w * 4 states that rows follow each other without padding.
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    engine::Log::Error("screenshot " + path + ": cannot be written");
    return false;
  }
  return true;
}

}  // namespace render
