/*
 * Turns a flag description into an opaque RGBA image by sampling colours at points. Paint takes a
 * 3 by 3 grid of samples in each pixel; for each one ColourAt finds the stripe below it and then
 * lets the shapes paint over that. Points travel as u and v, shares of the width and height from
 * the top left, and tests that need true proportions convert them to units of the height.
 */
#include "game/data/flag_design.hpp"

#include <array>
#include <cmath>

namespace {
constexpr float kAspect = static_cast<float>(FlagPainter::Width) / FlagPainter::Height;
constexpr int kSamples = 3;  // per side of a pixel

struct Rgb {
  float R, G, B;
};

Rgb Unpack(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
}

int StripeWeights(const FlagDesign& d) {
  int total = 0;
  for (const auto& s : d.Stripes) total += s.Weight;
  return total;
}

// `total`: the stripes' weights added up (StripeWeights), once a flag.
std::uint32_t StripeAt(const FlagDesign& d, int total, float u, float v) {
  if (d.Stripes.empty()) return 0x808080;
  // Scales the position to weight units. With weights 1, 2, 1 the total is 4, so 0.3 becomes 1.2:
  // past the first stripe's end at 1, but below the second's at 3.
  const float along = (d.Vertical ? u : v) * static_cast<float>(total);
  int reached = 0;
  for (const auto& s : d.Stripes) {
    reached += s.Weight;
    if (along < static_cast<float>(reached)) return s.Rgb;
  }
  // Reached when no stripe's end lies beyond the point, for instance when the weights add up to 0.
  return d.Stripes.back().Rgb;
}

// The ten corners of a five-pointed star (point up) of radius 1, made once.
const std::array<float, 20>& UnitStar() {
  static const std::array<float, 20> corners = [] {
    constexpr float kPi = 3.14159265f;
    std::array<float, 20> p{};
    for (int i = 0; i < 10; ++i) {
      // Even corners are the tips, odd ones the notches between them.
      const float r = i % 2 == 0 ? 1.0f : 0.382f;
      // Image y grows downwards, so starting at minus a quarter turn puts the first tip at (0,
      // -1), straight up.
      const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
      p[2 * i] = r * std::cos(a);
      p[2 * i + 1] = r * std::sin(a);
    }
    return p;
  }();
  return corners;
}

// Ray-casting test against the star's corners, in height units.
bool InStar(float x, float y, float radius) {
  const std::array<float, 20>& p = UnitStar();
  bool inside = false;
  for (int i = 0, j = 9; i < 10; j = i++) {
    const float xi = radius * p[2 * i], yi = radius * p[2 * i + 1], xj = radius * p[2 * j], yj = radius * p[2 * j + 1];
    // Counts the edges crossed to the right of the point; an odd count means inside. The first
    // condition also rules out level edges, so the division never has a zero divisor.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

bool Covers(const FlagShape& s, float u, float v) {
  // dx and dy in units of the flag's height, so discs and stars stay round.
  const float dx = (u - s.X) * kAspect, dy = v - s.Y;
  switch (s.Shape) {
    case FlagShape::Kind::Rect: return u >= s.X && u <= s.X1 && v >= s.Y && v <= s.Y1;
    case FlagShape::Kind::Disc: return dx * dx + dy * dy <= s.Size * s.Size;
    case FlagShape::Kind::Star: return InStar(dx, dy, s.Size);
    case FlagShape::Kind::Cross: return std::abs(dx) <= s.Size / 2 || std::abs(dy) <= s.Size / 2;
    case FlagShape::Kind::Saltire: {
      const float x = u * kAspect, len = std::sqrt(1 + kAspect * kAspect);
      // Distance from the point to each diagonal, in height units: the lines are x = kAspect * v
      // and x = kAspect - kAspect * v, and len normalises both equations.
      return std::abs(x - kAspect * v) / len <= s.Size / 2 || std::abs(x + kAspect * v - kAspect) / len <= s.Size / 2;
    }
    // The reach shrinks evenly from X at mid-height to 0 at the top and bottom: with X = 0.4 and v
    // = 0.25 it is 0.2.
    case FlagShape::Kind::Triangle: return u <= s.X * (1 - std::abs(2 * v - 1));
    case FlagShape::Kind::Lozenge: {
      const float half = 0.5f - s.Size;
      // An inset of 0.5 or more leaves no diamond, and testing half first keeps it from dividing
      // by zero.
      return half > 0 && std::abs(u - 0.5f) / half + std::abs(v - 0.5f) / half <= 1;
    }
  }
  return false;
}

std::uint32_t ColourAt(const FlagDesign& d, int stripeWeights, float u, float v) {
  std::uint32_t c = StripeAt(d, stripeWeights, u, v);
  // There is no early exit because the last covering shape wins; reordering the shapes changes the
  // picture.
  for (const FlagShape& s : d.Shapes)
    if (Covers(s, u, v)) c = s.Rgb;
  return c;
}
}  // namespace

engine::RuntimeImage FlagPainter::Paint(const FlagDesign& design) {
  engine::RuntimeImage image;
  image.Width = Width;
  image.Height = Height;
  image.Rgba.resize(static_cast<std::size_t>(Width) * Height * 4);
  const int stripeWeights = StripeWeights(design);
  for (int py = 0; py < Height; ++py)
    for (int px = 0; px < Width; ++px) {
      Rgb sum{0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float u = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / Width;
          const float v = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / Height;
          const Rgb c = Unpack(ColourAt(design, stripeWeights, u, v));
          sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B};
        }
      const bool edge = px == 0 || py == 0 || px == Width - 1 || py == Height - 1;
      // Averages the nine samples and darkens the outermost pixels in the same factor. Each
      // channel stays within 0 to 1, so the rounded bytes below fit.
      const float scale = (edge ? 0.55f : 1.0f) / (kSamples * kSamples);
      std::uint8_t* out = &image.Rgba[(static_cast<std::size_t>(py) * Width + px) * 4];
      out[0] = static_cast<std::uint8_t>(std::lround(sum.R * scale * 255));
      out[1] = static_cast<std::uint8_t>(std::lround(sum.G * scale * 255));
      out[2] = static_cast<std::uint8_t>(std::lround(sum.B * scale * 255));
      out[3] = 255;
    }
  return image;
}
