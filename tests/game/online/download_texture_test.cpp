/*
 * Checks that downloaded bytes become a named image only if they decode and stay within the size
 * limit, and that the avatar cache keeps its first entry. Decode returns just success or failure,
 * so the tests look for the picture itself in ImageStore.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "engine/engine.hpp"
#include "engine/image_store.hpp"
#include "engine/log.hpp"
#include "game/online/download_texture_custom.hpp"
#include "game/ui/avatar_cache.hpp"
#include "server/avatar_image.hpp"

namespace {

// Encodes a picture of one colour in memory. The callback appends, so it works however many pieces
// the encoder delivers; w * 3 is the length of a row in bytes.
std::string Png(int w, int h) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 3, 200);
  std::string png;
  stbi_write_png_to_func([](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
                         &png, w, h, 3, pixels.data(), w * 3);
  return png;
}

TEST(DownloadTextureCustom, APictureIsDecodedABadOrHugeOneRefusedWithALine) {
  engine::Engine engine;
  ASSERT_TRUE(DownloadTextureCustom::Decode("avatar-a", server::AvatarPng("a")));
  const auto image = engine::ImageStore::Get().Find("avatar-a");
  ASSERT_NE(image, nullptr);
  EXPECT_EQ((std::pair{image->Width, image->Height}), (std::pair{80, 80}));
  EXPECT_EQ(image->Rgba.size(), 80u * 80 * 4);
  // The 600x8 picture has 4800 pixels, fewer than the 6400 of the accepted 80x80 one, so it is the
  // length of a side that counts and not the area.
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Line;
  } refused[] = {{"text", "<html>nope</html>", "not a PNG or JPEG image"},
                 {"huge", Png(600, 8), "600x8 pixels is larger than 512 on a side"},
                 {"cut", server::AvatarPng("b").substr(0, 60), ""}};
  for (const auto& c : refused) {
    // Cleared for each case, so that the single line expected below is this refusal's own.
    engine::Log::ClearLines();
    EXPECT_FALSE(DownloadTextureCustom::Decode(c.Name, c.Bytes)) << c.Name;
    EXPECT_EQ(engine::ImageStore::Get().Find(c.Name), nullptr) << c.Name;
    ASSERT_EQ(engine::Log::Lines().size(), 1u) << c.Name;
    EXPECT_NE(engine::Log::Lines()[0].find(c.Line), std::string::npos) << engine::Log::Lines()[0];
  }
}

TEST(AvatarCache, KeepsTheFirstPictureOfAnId) {
  engine::Engine engine;
  AvatarCache::AddCache("a", "img:1");
  AvatarCache::AddCache("a", "img:2");
  AvatarCache::AddCache("b", "img:3");
  EXPECT_EQ(AvatarCache::GetUserCache("a")->Tex, "img:1");
  EXPECT_EQ(AvatarCache::GetUserCache("b")->Tex, "img:3");
  EXPECT_FALSE(AvatarCache::GetUserCache("c").has_value());
}

}  // namespace
