#pragma once
#include <string>

#include "game/data/kest_config.hpp"

/// The player's named favourite Parking levels; changes save the root record.
class FavoriteModels {
public:
  /// Most favourites kept.
  static constexpr int MaxFavorite = 10;

  /// The favourite of that level in the live record; nullptr for none.
  static FavoriteOwner* GetFavoriteOwner(int level);
  /// Whether the level is a favourite.
  static bool IsExist(int level);
  /// Appends a favourite and saves (callers check IsExist and IsEndFavorite first).
  static void Add(int level, const std::string& name);
  /// Removes the level's favourite and saves; nothing when it is not one.
  static void Delete(int level);
  /// Renames the level's favourite and saves; nothing when it is not one.
  static void Update(int level, const std::string& name);
  /// Whether the list is full.
  static bool IsEndFavorite();
  /// The live favourites record.
  static FavoriteData& GetFavoriteData();
};
