/*
 * Fetches a picture, checks it and puts its pixels in the image store under its URL. Download
 * queues the request, Update delivers the answers, and Decode does the checking and storing before
 * the callback hears the sprite name.
 */
#include "game/online/download_texture_custom.hpp"

#include "engine/image_store.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"

#include <stb/stb_image.h>

void DownloadTextureCustom::Download(const std::string& url, std::function<void(const std::string&)> callback) {
  sdk::HttpRequest request{url, "GET", "", {}};
  // The setting is in seconds and the request takes milliseconds: the default 8 becomes 8000.
  request.TimeoutMs = static_cast<long>(engine::BuildSettings::Number("online.TimeoutSeconds", 8) * 1000);
  request.MaxResponseBytes = MaxBytes;
  Instance()->_calls.Start(std::move(request), [url, callback = std::move(callback)](const sdk::HttpResponse& response) {
    bool ok = response.Ok();
    if (!ok) engine::Log::Warning("picture " + url + ": " + response.ErrorText());
    // A failed response is never decoded, so an error page's body cannot reach the image store.
    ok = ok && Decode(url, response.Body);
    if (callback) callback(ok ? "img:" + url : "");
  });
}

bool DownloadTextureCustom::Decode(const std::string& key, const std::string& bytes) {
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The size is read from the header first, so a huge picture is refused before it is decoded.
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    engine::Log::Warning("picture " + key + ": not a PNG or JPEG image");
    return false;
  }
  // A side of exactly 512 passes and 513 is refused.
  if (w > MaxSide || h > MaxSide) {
    engine::Log::Warning("picture " + key + ": " + std::to_string(w) + "x" + std::to_string(h) +
                         " pixels is larger than " + std::to_string(MaxSide) + " on a side");
    return false;
  }
  // The final 4 forces RGBA output whatever the source has, which the size computed below relies
  // on: 512x512 gives 1,048,576 bytes.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels) {
    engine::Log::Warning("picture " + key + ": " + stbi_failure_reason());
    return false;
  }
  auto image = std::make_shared<engine::RuntimeImage>();
  image->Width = w;
  image->Height = h;
  // The pixels are copied, so the decoder's buffer can be freed straight after.
  image->Rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  engine::ImageStore::Get().Put(key, std::move(image));
  return true;
}

void DownloadTextureCustom::Update() { _calls.Deliver(); }
