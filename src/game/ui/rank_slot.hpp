#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/data/rank_config.hpp"
#include "game/framework/component_base.hpp"

#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One leaderboard row: position (a medal for the first three, "#" for the player's own row), avatar,
/// name, country, parking and licence levels. Pressing it shows the driver's licence card.
class RankSlot : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> RankImage;
  engine::Handle<engine::ui::Image> MedalImage;
  engine::Handle<engine::ui::Text> TxtStt;
  engine::Handle<engine::ui::Image> Avatar;
  engine::Handle<engine::ui::Text> TxtUsername;
  engine::Handle<engine::ui::Text> TxtParking;
  engine::Handle<engine::ui::Text> TxtLicense;
  /// The country's flag, and the code written over the neutral badge of a country without one.
  engine::Handle<engine::ui::Image> Flag;
  engine::Handle<engine::ui::Text> TxtCountry;
  /// Background and medal colours of the first three places.
  engine::Vec4 ColorTop1{0.55f, 0.42f, 0.1f, 1}, ColorTop2{0.36f, 0.4f, 0.47f, 1}, ColorTop3{0.45f, 0.27f, 0.15f, 1};
  engine::Vec4 MedalTop1{1.0f, 0.8f, 0.2f, 1}, MedalTop2{0.82f, 0.85f, 0.9f, 1}, MedalTop3{0.85f, 0.52f, 0.3f, 1};
  /// The avatar shown while none is downloaded (a sprite name).
  std::string AvatarDefault = "avatar";
  /// Background of the other rows and of the player's own.
  engine::Vec4 ColorRow{0.17f, 0.24f, 0.37f, 1}, ColorMine{0.13f, 0.36f, 0.62f, 1};

  /// Shows entry `c` at position `stt` (1-based; -1 for the player's own row).
  void Config(int stt, const RankConfig& c);
  /// Shows the row's licence card.
  void OnClickLicense();
  /// The entry shown.
  const RankConfig& Entry() const { return _c; }
  bool WantsUpdate() const override { return false; }

  /// Builds a row node of `width` under `parent`.
  static RankSlot& Create(const std::string& name, engine::GameObject* parent, float width);
  /// Row height, canvas units.
  static constexpr float Height = 96;

private:
  /// The cached avatar of the row's id, else the default while the picture downloads.
  void ShowAvatar();
  RankConfig _c;
};
