/*
 * Builds the driver-licence card and fills it either from the player's saved data or from a
 * leaderboard entry. Build creates the nodes, scales them to the wanted width and stores handles
 * in the component it is given, which Fill and FillFrom then write through. Both share the helpers
 * for portrait, country name and badge. The same card can be filled repeatedly, so the helpers
 * reset what an earlier fill changed, such as a shrunken font or a hidden portrait.
 */
#include "game/ui/driver_license_card.hpp"

#include <algorithm>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/country_flags.hpp"
#include "game/data/license_class_models.hpp"
#include "game/data/player_models.hpp"
#include "game/data/rank_config.hpp"
#include "game/framework/ui_style.hpp"
#include "game/online/http_execute.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;

namespace {
// A handle that resolves to nothing is skipped, so a card may lack some of these texts.
void SetText(const engine::Handle<engine::ui::Text>& h, const std::string& text) {
  if (auto* t = h.Get()) t->text = text;
}

// A text of the card laid out from its top-left corner, `at` and `size` in the card's units.
engine::Handle<engine::ui::Text> CardText(GameObject* card, const char* name, Vec2 at, Vec2 size,
                                          const engine::Vec4& color, float scale) {
  engine::ui::Text& t = UiBuilder::Label(name, card, "", UiStyle::Body * scale, color);
  // Anchored at the card's top left but with the pivot at the text's left middle, so `at` gives
  // the middle line: y -140 with height 60 covers -110 to -170.
  UiBuilder::Place(t.rectTransform(), Vec2(0, 1), Vec2(0, 0.5f), at * scale, size * scale);
  t.alignment = engine::ui::TextAnchor::MiddleLeft;
  return t.GetHandle<engine::ui::Text>();
}
}  // namespace

std::string DriverLicenseCard::GetAvatarDefault(const DriverLicenseInformation& card) const {
  switch (card.Gender) {
    case 0: return AvatarMale;
    case 1: return AvatarFeMale;
    case 2: return AvatarOther;
    default: return "";
  }
}

void DriverLicenseCard::Fill() {
  const PlayerData& player = PlayerModels::GetPlayerData();
  const auto& card = player.DriverLicenseInfo;
  if (!card) return;
  SetText(TxtUsername, card->Username.value_or(""));
  SetText(TxtId, "No. " + card->Id.value_or(""));
  SetText(TxtExpireDate, "Expires " + card->ExpireDate.value_or(""));
  SetText(TxtSignature, card->Signature.value_or(""));
  SetText(TxtGender, PlayerModels::GetGender());
  ShowCountry(player.CountryName.value_or(""));
  // The class follows from the player's level and is not read from the card; without a matching
  // rank the text is left alone.
  if (const LicenseClassConfig* rank = LicenseClassModels::GetLicenseRankByLevel()) {
    std::string name = rank->LicenseName;
    // Takes out every space in the name, so "B 1" would read "Class B1".
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    SetText(TxtClass, "Class " + name);
  }
  ShowAvatar(*card);
  ShowBadge(player.CountryCode.value_or(""));
}

void DriverLicenseCard::FillFrom(const RankConfig& c) {
  // Country and badge come from the entry itself, not its card, so they are set before the early
  // return and a blank card has them too.
  ShowCountry(HttpExecute::GetCountryNameFromLocal(c.countryCode.value_or("")));
  ShowBadge(c.countryCode.value_or(""));
  if (!c.licenseInfo) {
    // A blank card: nothing of a driver shown before stays on it.
    SetText(TxtUsername, c.userName.value_or(""));
    for (const auto* field : {&TxtId, &TxtClass, &TxtExpireDate, &TxtSignature, &TxtGender}) SetText(*field, "_");
    if (auto* avatar = Avatar.Get()) avatar->gameObject().SetActive(false);
    return;
  }
  const DriverLicenseInformation& card = *c.licenseInfo;
  SetText(TxtUsername, card.Username.value_or(""));
  SetText(TxtId, "No. " + card.Id.value_or(""));
  SetText(TxtExpireDate, "Expires " + card.ExpireDate.value_or(""));
  SetText(TxtSignature, card.Signature.value_or(""));
  // Same order as in GetAvatarDefault, so the word and the portrait agree.
  static const char* const kGenders[] = {"Male", "FeMale", "Other"};
  if (card.Gender >= 0 && card.Gender <= 2) SetText(TxtGender, kGenders[card.Gender]);
  // Levels above the maximum are looked up as the maximum.
  const LicenseClassConfig* rank =
      LicenseClassModels::GetLicenseRank(std::min(c.levelLicense, Constants::MaxLicenseLevel));
  // A card without a number counts as having no class and shows "Class _".
  const bool noId = card.Id.value_or("").empty();
  SetText(TxtClass, "Class " + (noId || !rank ? std::string("_") : rank->LicenseName));
  ShowAvatar(card);
}

void DriverLicenseCard::ShowAvatar(const DriverLicenseInformation& card) {
  if (auto* avatar = Avatar.Get()) {
    const std::string sprite = GetAvatarDefault(card);
    // Set both ways, because an earlier fill may have hidden the portrait.
    avatar->gameObject().SetActive(!sprite.empty());
    if (!sprite.empty()) avatar->sprite = sprite;
  }
}

void DriverLicenseCard::ShowCountry(const std::string& name) {
  engine::ui::Text* t = TxtCountry.Get();
  if (!t) return;
  // One line when it fits the column under the flag, else two broken at the space nearest the
  // middle, made smaller until the longer line fits.
  const float width = t->rectTransform().sizeDelta.x;
  // Back to the full size before measuring, as a longer name shown earlier may have shrunk it.
  t->fontSize = _countryFontSize;
  t->text = name;
  if (t->PreferredSize().x <= width) return;
  // For "United Arab Emirates" (20 characters) the middle is 10, with spaces at 6 and 11. The
  // later one is nearer, 1 against 4, so the lines are "United Arab" and "Emirates". A tie takes
  // the earlier space, and a name without spaces stays on one line.
  const std::size_t middle = name.size() / 2;
  const std::size_t before = name.rfind(' ', middle), after = name.find(' ', middle);
  std::size_t cut = before;
  if (cut == std::string::npos || (after != std::string::npos && after - middle < middle - before)) cut = after;
  if (cut != std::string::npos) t->text = name.substr(0, cut) + "\n" + name.substr(cut + 1);
  const float wanted = t->PreferredSize().x;
  // Shrinks in proportion to the overflow: a column of 240 and a line of 300 give 0.8 of the full
  // size.
  if (wanted > width) t->fontSize *= width / wanted;
}

void DriverLicenseCard::ShowBadge(const std::string& code) {
  // A painted flag, or the neutral badge with the code for a country without one.
  if (auto* flag = Flag.Get()) {
    flag->gameObject().SetActive(true);
    flag->sprite = CountryFlags::Sprite(code);
  }
  SetText(TxtFlag, CountryFlags::BadgeText(code));
}

// The contents scale with the width alone, so `size` should keep the 860 to 460 proportion. A card
// 430 wide has scale 0.5 and a portrait of 100 units.
GameObject* DriverLicenseCard::Build(const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                                     DriverLicenseCard& ui) {
  // Laid out for an 860 x 460 card and scaled to `size`.
  const float scale = size.x / 860.0f;
  engine::ui::Image& card = UiBuilder::Image(name, parent, "panel", engine::Vec4(0.93f, 0.95f, 0.98f, 1.0f));
  UiBuilder::Place(card.rectTransform(), Vec2(0.5f), Vec2(0.5f), at, size);
  card.raycastTarget = false;
  GameObject* c = &card.gameObject();
  engine::ui::Image& band = UiBuilder::Image("Band", c, "", UiStyle::Blue);
  band.raycastTarget = false;
  UiBuilder::Place(band.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0), Vec2(size.x, 80 * scale));
  engine::ui::Text& title = UiBuilder::Label("Title", &band.gameObject(), "DRIVER LICENSE",
                                             UiStyle::Heading * scale, UiStyle::TextLight);
  title.fontStyle = engine::ui::Text::FontStyle::Bold;
  engine::ui::Image& photo = UiBuilder::Image("Avatar", c, ui.AvatarMale, engine::Vec4(1));
  photo.raycastTarget = false;
  UiBuilder::Place(photo.rectTransform(), Vec2(0, 1), Vec2(0, 1), Vec2(40, -120) * scale, Vec2(200) * scale);
  // The flag under the portrait and the country's name under the flag, both centred on the portrait.
  engine::ui::Image& flag = UiBuilder::Image("Flag", c, "", engine::Vec4(1));
  flag.raycastTarget = false;
  UiBuilder::Place(flag.rectTransform(), Vec2(0, 1), Vec2(0.5f, 1), Vec2(140, -328) * scale, Vec2(84, 56) * scale);
  engine::ui::Text& code = UiBuilder::Label("TxtFlag", &flag.gameObject(), "", UiStyle::Label * scale,
                                            UiStyle::TextLight);
  code.fontStyle = engine::ui::Text::FontStyle::Bold;
  const engine::Vec4 ink = UiStyle::TextDark;
  ui.TxtUsername = CardText(c, "TxtUsername", Vec2(280, -140), Vec2(540, 60), ink, scale);
  ui.TxtId = CardText(c, "TxtId", Vec2(280, -200), Vec2(540, 50), ink, scale);
  ui.TxtClass = CardText(c, "TxtClass", Vec2(280, -255), Vec2(260, 50), ink, scale);
  ui.TxtGender = CardText(c, "TxtGender", Vec2(560, -255), Vec2(260, 50), ink, scale);
  ui.TxtExpireDate = CardText(c, "TxtExpireDate", Vec2(280, -310), Vec2(540, 50), ink, scale);
  // The left column in unscaled units: the portrait spans x 40 to 240, so its centre is 140, which
  // the flag and this text (20 to 260) share. The flag ends at y -384, and this box runs from -386
  // to -456, just inside the card's 460.
  ui.TxtCountry = CardText(c, "TxtCountry", Vec2(20, -421), Vec2(240, 70), UiStyle::TextMuted, scale);
  // ShowCountry starts from this size on each fill, so it must match the size on the scaled card.
  ui._countryFontSize = UiStyle::Label * scale;
  if (auto* country = ui.TxtCountry.Get()) {
    country->alignment = engine::ui::TextAnchor::MiddleCenter;
    // ShowCountry breaks the lines itself and compares the unwrapped width with the column.
    country->wrap = false;
  }
  ui.TxtSignature = CardText(c, "TxtSignature", Vec2(280, -390), Vec2(540, 60), UiStyle::Blue, scale);
  ui.Avatar = photo.GetHandle<engine::ui::Image>();
  ui.Flag = flag.GetHandle<engine::ui::Image>();
  ui.TxtFlag = code.GetHandle<engine::ui::Text>();
  // Stays hidden until a Show method activates it, so the empty fields are not seen.
  c->SetActive(false);
  return c;
}

void DriverLicenseLevel::Show() {
  gameObject().SetActive(true);
  Fill();
}
