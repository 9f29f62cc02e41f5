/*
 * Checks the country flags at two levels. The first test paints designs directly and samples
 * single pixels against known colours; the second goes through the sprite names and badge texts
 * and looks up the resulting pictures in the shared image store.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/image_store.hpp"
#include "game/data/country_flags.hpp"

namespace {
// Takes u and v from 0 to 1 and scales them by size minus one, so that 1.0 lands on the last pixel
// and not past it; at a width of 101, u = 0.5 gives x = 50. Rows are stored one after another at
// four bytes a pixel. Alpha is dropped, so the result compares directly with a 0xRRGGBB number.
std::uint32_t PixelAt(const engine::RuntimeImage& image, float u, float v) {
  const int x = static_cast<int>(u * static_cast<float>(image.Width - 1));
  const int y = static_cast<int>(v * static_cast<float>(image.Height - 1));
  const std::uint8_t* p = &image.Rgba[(static_cast<std::size_t>(y) * image.Width + x) * 4];
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}
}  // namespace

TEST(CountryFlags, PaintedFlagsShowTheirStripesAndShapesWhereTheyBelong) {
  // Points well inside one colour, as shares of the flag from its top-left corner.
  const struct {
    const char* code;
    float u, v;
    std::uint32_t rgb;
  } cases[] = {
      {"fr", 0.15f, 0.5f, 0x0055a4}, {"fr", 0.5f, 0.5f, 0xffffff}, {"fr", 0.85f, 0.5f, 0xef4135},  // down
      {"de", 0.5f, 0.15f, 0x101010}, {"de", 0.5f, 0.5f, 0xdd0000}, {"de", 0.5f, 0.85f, 0xffce00},  // across
      {"es", 0.5f, 0.2f, 0xaa151b},  {"es", 0.5f, 0.4f, 0xf1bf00},                                 // weighted
      {"jp", 0.5f, 0.5f, 0xbc002d},  {"jp", 0.1f, 0.1f, 0xffffff},                                 // disc
      {"se", 0.36f, 0.15f, 0xfecc00}, {"se", 0.15f, 0.2f, 0x006aa7}, {"se", 0.8f, 0.5f, 0xfecc00},  // cross
      {"cz", 0.1f, 0.5f, 0x11457e},  {"cz", 0.8f, 0.8f, 0xd7141a},                                 // hoist
      {"vn", 0.5f, 0.45f, 0xffff00}, {"vn", 0.1f, 0.9f, 0xda251d},                                 // star
      {"us", 0.1f, 0.1f, 0x3c3b6e},  {"us", 0.8f, 0.96f, 0xb22234},                                // canton
      {"br", 0.5f, 0.5f, 0x002776},  {"br", 0.5f, 0.2f, 0xffdf00}, {"br", 0.1f, 0.15f, 0x009c3b},  // lozenge
  };
  for (const auto& c : cases) {
    const FlagDesign* design = CountryFlags::Find(c.code);
    ASSERT_NE(design, nullptr) << c.code;
    // Colours are compared exactly, so a new sample point has to keep clear of edges between
    // colours.
    EXPECT_EQ(PixelAt(FlagPainter::Paint(*design), c.u, c.v), c.rgb) << c.code << " at " << c.u << ", " << c.v;
  }
}

TEST(CountryFlags, CodesOfEitherCaseShareAPictureAndOthersGetTheNeutralBadge) {
  engine::Engine engine;
  // A code without a picture of its own shares the default one and is told apart by its badge, the
  // code in capitals: "deu" gives "DEU".
  const struct {
    const char* code;
    const char* sprite;
    const char* badge;  // written over the picture
  } cases[] = {{"de", "img:Flags/de", ""},        {"DE", "img:Flags/de", ""},
               {"Gb", "img:Flags/gb", ""},        {"", "img:Flags/default", "-"},
               {"QQ", "img:Flags/default", "QQ"}, {"deu", "img:Flags/default", "DEU"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CountryFlags::Sprite(c.code), c.sprite) << c.code;
    EXPECT_EQ(CountryFlags::BadgeText(c.code), c.badge) << c.code;
    // The store's keys lack the "img:" prefix, hence the substr(4). The look-up comes after the
    // Sprite call, which is what gets the picture painted.
    const auto image = engine::ImageStore::Get().Find(std::string(c.sprite).substr(4));
    ASSERT_NE(image, nullptr) << c.code;
    EXPECT_EQ(image->Rgba.size(), std::size_t{FlagPainter::Width} * FlagPainter::Height * 4);
  }
  // The picture is painted once and kept: a second look-up hands out the same image.
  const auto first = engine::ImageStore::Get().Find("Flags/de");
  // Called only for its side effect: painting again would put a different image in the store and
  // the comparison below would fail.
  CountryFlags::Sprite("de");
  EXPECT_EQ(engine::ImageStore::Get().Find("Flags/de"), first);
}
