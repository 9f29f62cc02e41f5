#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/per_engine.hpp"

/// The avatars downloaded in this run, by player id; no limit, no eviction.
struct AvatarCache : engine::PerEngine<AvatarCache> {
  struct UserCache {
    std::string FbId;
    /// The picture's sprite name.
    std::string Tex;
  };
  std::vector<UserCache> UserCacheList;

  /// Adds the avatar of `fbId` unless one is there.
  static void AddCache(const std::string& fbId, const std::string& tex) {
    for (const UserCache& c : Get().UserCacheList)
      if (c.FbId == fbId) return;
    Get().UserCacheList.push_back({fbId, tex});
  }
  /// The avatar of `fbId`, or none.
  static std::optional<UserCache> GetUserCache(const std::string& fbId) {
    for (const UserCache& c : Get().UserCacheList)
      if (c.FbId == fbId) return c;
    return std::nullopt;
  }
};
