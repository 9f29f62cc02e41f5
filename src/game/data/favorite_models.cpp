#include "game/data/favorite_models.hpp"

#include <algorithm>

#include "game/data/kest_save.hpp"

FavoriteOwner* FavoriteModels::GetFavoriteOwner(int level) {
  for (auto& f : *GetFavoriteData().Owners)
    if (f.Level == level) return &f;
  return nullptr;
}

bool FavoriteModels::IsExist(int level) { return GetFavoriteOwner(level) != nullptr; }

void FavoriteModels::Add(int level, const std::string& name) {
  GetFavoriteData().Owners->push_back({level, name});
  KestSave::SaveKestConfig();
}

void FavoriteModels::Delete(int level) {
  auto& owners = *GetFavoriteData().Owners;
  const auto removed = std::erase_if(owners, [level](const FavoriteOwner& f) { return f.Level == level; });
  if (removed > 0) KestSave::SaveKestConfig();
}

void FavoriteModels::Update(int level, const std::string& name) {
  FavoriteOwner* f = GetFavoriteOwner(level);
  if (!f) return;
  f->Name = name;
  KestSave::SaveKestConfig();
}

// At or above the limit, not only at it: a list that came over-full from an old store must not
// keep growing.
bool FavoriteModels::IsEndFavorite() { return static_cast<int>(GetFavoriteData().Owners->size()) >= MaxFavorite; }

FavoriteData& FavoriteModels::GetFavoriteData() { return *KestSave::Root().FavoriteData; }
