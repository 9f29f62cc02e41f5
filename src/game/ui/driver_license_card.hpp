#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
struct DriverLicenseInformation;
struct RankConfig;

/// The layout every card of the player's own licence shares: the portrait by gender, name, number,
/// expiry, class, gender, country with its badge, and signature, filled from the saved card.
class DriverLicenseCard : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Image> Avatar, Flag;
  engine::Handle<engine::ui::Text> TxtUsername, TxtId, TxtExpireDate, TxtClass, TxtGender, TxtCountry, TxtSignature;
  /// The country code written over the neutral badge of a country without a painted flag.
  engine::Handle<engine::ui::Text> TxtFlag;
  /// Portrait sprites for gender 0, 1 and 2.
  std::string AvatarMale = "avatar_male", AvatarFeMale = "avatar_female", AvatarOther = "avatar_other";

  /// Fills the fields from the player's card; without one they stay as they are.
  void Fill();
  /// Fills the fields from another driver's leaderboard entry; without a card only the name and
  /// country stay, the other fields show "_".
  void FillFrom(const RankConfig& c);
  /// The portrait sprite for `card`'s gender, "" for a gender the game does not know.
  std::string GetAvatarDefault(const DriverLicenseInformation& card) const;
  bool WantsUpdate() const override { return false; }

  /// Builds the card's node tree `name` under `parent` (its middle at `at`, `size` large),
  /// wired to `card`; returns the card's root, inactive.
  static engine::GameObject* Build(const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                                   engine::Vec2 size, DriverLicenseCard& card);

private:
  /// Shows the portrait for `card`'s gender, or hides it for a gender the game does not know.
  void ShowAvatar(const DriverLicenseInformation& card);
  /// Shows the country badge of `code` ("" for none).
  void ShowBadge(const std::string& code);
  /// Shows the country's name under the flag, on one or two lines within the card.
  void ShowCountry(const std::string& name);
  /// The country name's full font size (long names are drawn smaller).
  float _countryFontSize = 30;
};

/// The player's card standing in the licence-mode panel, filled in place.
class DriverLicenseLevel : public DriverLicenseCard {
public:
  /// Shows the card's root and fills it.
  void Show();
};
