#include "render/surface_grain.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace render {
namespace {
// A fixed hash: the same picture on every start and every machine.
float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Value noise on a lattice of `cells` across the picture, wrapping at its edges so it tiles.
float Lattice(float u, float v, int cells, int seed) {
  const float x = u * cells, y = v * cells;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return a + (b - a) * sy;
}

// Octaves of value noise from `cells` upwards, 0..1.
float Fractal(float u, float v, int cells, int octaves, int seed) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
    sum += amp * Lattice(u, v, cells, seed + o);
    weight += amp;
  }
  return sum / weight;
}

unsigned char Byte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::vector<unsigned char> MakeSurfaceGrain(int size) {
  std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
      const float grain = 0.55f * Hash(x, y, 1) + 0.45f * Fractal(u, v, size / 8, 3, 10);
      const float blotch = Fractal(u, v, 4, 4, 20);
      // Cracks follow the zero line of a noise: thin dark lines where it changes sign.
      const float ridge = std::fabs(Fractal(u, v, 6, 3, 30) - 0.5f) * 2.0f;
      const float crack = std::clamp(ridge * 40.0f, 0.0f, 1.0f);
      const float breakup = Fractal(u, v, 16, 3, 40);
      unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = Byte(grain);
      p[1] = Byte(blotch);
      p[2] = Byte(crack);
      p[3] = Byte(breakup);
    }
  return rgba;
}

}  // namespace render
