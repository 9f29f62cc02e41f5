#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/per_engine.hpp"

namespace engine {

/// A picture made while the game runs (a downloaded avatar): RGBA, 8 bits a channel, top row first.
struct RuntimeImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;
};

/// The running game's pictures by key. A UI image shows one through the sprite name "img:<key>".
struct ImageStore : PerEngine<ImageStore> {
  /// Adds or replaces the picture of `key`.
  void Put(const std::string& key, std::shared_ptr<const RuntimeImage> image) { _images[key] = std::move(image); }
  /// The picture of `key`, or nullptr.
  std::shared_ptr<const RuntimeImage> Find(const std::string& key) const {
    auto it = _images.find(key);
    return it == _images.end() ? nullptr : it->second;
  }

private:
  std::unordered_map<std::string, std::shared_ptr<const RuntimeImage>> _images;
};

}  // namespace engine
