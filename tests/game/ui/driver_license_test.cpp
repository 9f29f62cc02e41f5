/*
 * Checks the licence number generator and the two views of a driver's licence, the full card and
 * the short summary. Each view test writes the player's data, calls Show, and reads back the texts
 * and sprites, since Show is what carries the data over to the nodes. The licence card, the
 * highest licence level and the country are separate parts of the player's data, so a test sets
 * each one it relies on.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/player_models.hpp"
#include "game/ui/driver_license_card.hpp"
#include "game/ui/driver_license_short_ui.hpp"
#include "game/ui/personal_information_ui.hpp"

TEST(DriverLicenseId, TenDigitsAndNeverANine) {
  engine::Engine engine;
  engine.random().Seed(7);
  bool sawEight = false;
  // 300 ids of ten digits make 3000 draws. With nine equally likely digits, the chance of never
  // seeing an 8 would be practically zero, and the fixed seed keeps the run repeatable.
  for (int i = 0; i < 300; ++i) {
    const std::string id = PersonalInformationUI::GetId();
    ASSERT_EQ(id.size(), 10u) << id;
    for (char c : id) {
      ASSERT_TRUE(c >= '0' && c <= '8') << id;
      sawEight = sawEight || c == '8';
    }
  }
  EXPECT_TRUE(sawEight) << "every digit up to 8 is drawn";
}

namespace {
struct DriverLicenseCardTest : ::testing::Test {
  engine::Engine engine;
  PlayerData& Player() { return PlayerModels::GetPlayerData(); }
  std::string Text(const engine::Handle<engine::ui::Text>& t) { return t->text; }
  // Replaces the whole stored card, so between two calls only the gender can differ.
  void GiveCard(int gender) {
    DriverLicenseInformation card;
    card.Id = "0123456780";
    card.Username = "Rosa";
    card.Signature = "R. Vale";
    card.Gender = gender;
    card.ExpireDate = "03/04/2036";
    Player().DriverLicenseInfo = card;
  }
};
}  // namespace

TEST_F(DriverLicenseCardTest, ThePortraitFollowsTheGenderAndTheBadgeTheCountryCode) {
  // The flag sprite is looked up in lower case, so Fr gives Flags/fr. A code without a painted
  // flag, qz, falls back to the default badge with QZ written over it, while "-" gets the default
  // badge with no letters. Gender 7 has no portrait.
  const struct {
    int gender;
    const char* avatar;  // "" hides the portrait
    const char* code;
    const char* badge;   // the code written over the neutral badge, "" over a painted flag
    const char* sprite;
  } cases[] = {{0, "avatar_male", "de", "", "img:Flags/de"},
               {1, "avatar_female", "", "-", "img:Flags/default"},
               {2, "avatar_other", "Fr", "", "img:Flags/fr"},
               {7, "", "qz", "QZ", "img:Flags/default"}};
  engine::GameObject* root = engine.CreateObject("Canvas", nullptr);
  auto* card = root->AddComponent<DriverLicenseLevel>();
  // Build is handed the component, so that has to exist first, and the node it returns is switched
  // on before the first Show.
  DriverLicenseCard::Build("Card", root, engine::Vec2(0), engine::Vec2(430, 230), *card)->SetActive(true);
  Player().LicenseMaxLevel = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gender);
    GiveCard(c.gender);
    Player().CountryCode = c.code;
    Player().CountryName = "Somewhere";
    card->Show();
    // An empty avatar name means that the portrait must be inactive. Its sprite is then left
    // unchecked.
    EXPECT_EQ(card->Avatar->gameObject().activeSelf(), *c.avatar != '\0');
    if (*c.avatar) {
      EXPECT_EQ(card->Avatar->sprite, c.avatar);
    }
    EXPECT_EQ(Text(card->TxtFlag), c.badge);
    EXPECT_EQ(card->Flag->sprite, c.sprite);
    EXPECT_EQ(Text(card->TxtClass), "Class B") << "the class of level 3's predecessor";
    EXPECT_EQ(Text(card->TxtId), "No. 0123456780");
    EXPECT_EQ(Text(card->TxtCountry), "Somewhere");
  }
}

TEST_F(DriverLicenseCardTest, TheSummaryShowsClassGoldBonusAndNumberOrADashWithoutACard) {
  engine::GameObject* root = engine.CreateObject("Summary", nullptr);
  auto* summary = root->AddComponent<DriverLicenseShortUI>();
  // No builder is used for the summary, so its text fields are made and wired by hand before Show.
  auto text = [&](const char* name) {
    return engine.CreateObject(name, root)->AddComponent<engine::ui::Text>()->GetHandle<engine::ui::Text>();
  };
  summary->TxtLicenseRank = text("TxtLicenseRank");
  summary->TxtGoldPercent = text("TxtGoldPercent");
  summary->TxtId = text("TxtId");
  Player().LicenseMaxLevel = 6;
  Player().DriverLicenseInfo.reset();
  summary->Show();
  EXPECT_EQ(Text(summary->TxtLicenseRank), "E");
  EXPECT_EQ(Text(summary->TxtGoldPercent), "+12% Gold");
  // Rank and bonus follow the licence level and show even without a card. Only the number needs
  // one, and its place is taken by an underscore.
  EXPECT_EQ(Text(summary->TxtId), "_");
  GiveCard(0);
  summary->Show();
  EXPECT_EQ(Text(summary->TxtId), "0123456780");
}

// The country's name stays in the column under the flag: a short one on one line at full size, a
// long one broken in two and drawn smaller until it fits.
TEST_F(DriverLicenseCardTest, TheCountryNameFitsUnderTheFlag) {
  engine::GameObject* root = engine.CreateObject("Canvas", nullptr);
  auto* card = root->AddComponent<DriverLicenseLevel>();
  DriverLicenseCard::Build("Card", root, engine::Vec2(0), engine::Vec2(860, 460), *card)->SetActive(true);
  GiveCard(0);
  // The break replaces a space and keeps the longer line short: "Congo, The Democratic" has 21
  // characters, while breaking one word earlier would leave a second line of 26.
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {{"Peru", "Peru"},
               {"South Georgia and the South Sandwich Islands", "South Georgia and the\nSouth Sandwich Islands"},
               {"Congo, The Democratic Republic of the", "Congo, The Democratic\nRepublic of the"}};
  for (const auto& c : cases) {
    Player().CountryName = c.name;
    card->Show();
    const engine::ui::Text& text = *card->TxtCountry;
    EXPECT_EQ(text.text, c.shown);
    // PreferredSize is measured on the text as Show left it, with half a unit allowed over the
    // column's width.
    EXPECT_LE(text.PreferredSize().x, text.rectTransform().sizeDelta.x + 0.5f) << c.name;
  }
}
