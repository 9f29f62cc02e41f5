#pragma once
#include <functional>
#include <string>

#include "game/framework/singleton_game.hpp"
#include "sdk/http_client.hpp"

/// Downloads pictures (PNG or JPEG) into the running game's image store. The transfer runs on a worker;
/// the answer is decoded when it arrives. A failed download, a picture that is not one, or one larger
/// than MaxSide on a side is refused with a log line.
class DownloadTextureCustom : public Toval::SingletonGame<DownloadTextureCustom> {
public:
  /// Longest side accepted, in pixels.
  static constexpr int MaxSide = 512;
  /// Largest download accepted, in bytes.
  static constexpr std::size_t MaxBytes = 1u << 20;

  /// Downloads `url`; `callback` gets the sprite name of the picture ("img:<url>"), or "" when none came.
  static void Download(const std::string& url, std::function<void(const std::string& sprite)> callback);
  /// Decodes a PNG or JPEG into the image store under `key`; false (with a log line) when it is refused.
  static bool Decode(const std::string& key, const std::string& bytes);

  void Update() override;

private:
  sdk::HttpCalls _calls;
};
