/*
 * Plays the favourites popup by taps in the real menu scene and compares what the slots show with
 * what FavoriteModels holds. Favourites are added before the menu loads, then a test opens the
 * popup, taps a slot's buttons and answers the dialogs that follow. Short runs of frames between
 * taps let a popup open or close before the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "game/data/favorite_models.hpp"
#include "game/ui/menu_fixture.hpp"

namespace {
struct FavoritesTest : MenuTest {
  static std::string Slot(int n) { return "Canvas/PopupFavorite/Panel/Body/Grid/Slot_" + std::to_string(n); }
  std::string Text(const std::string& path) { return Node(path)->GetComponent<engine::ui::Text>()->text; }
  void OpenFavorites() {
    Tap("Canvas/MenuMain/BottomBar/ButtonFavorite");
    engine.RunSeconds(0.3);
  }
  // The wait before the tap lets the question come up, and the one after it lets the answer take
  // effect.
  void Answer(const char* button) {
    engine.RunSeconds(0.3);
    Tap(std::string("Canvas/PopupUI/Panel/Buttons/") + button);
    engine.RunSeconds(0.3);
  }
};
}  // namespace

TEST_F(FavoritesTest, ThreeFavouritesFillTheFirstSlotsAndDeletingThemAllAfterAskingShowsTheEmptyPanel) {
  FavoriteModels::Add(3, "PARKING");
  FavoriteModels::Add(9, "HARD ONE");
  FavoriteModels::Add(5, "PARKING");
  LoadMenu();
  OpenFavorites();
  for (int n = 1; n <= FavoriteModels::MaxFavorite; ++n) EXPECT_EQ(Active(Slot(n)), n <= 3) << n;
  EXPECT_FALSE(Active("Canvas/PopupFavorite/Panel/Body/PanelEmpty"));
  // Slots keep the order of adding, 3, 9, 5, and aren't sorted by level, so slot 2 holds level 9.
  EXPECT_EQ(Text(Slot(2) + "/TxtLevel"), "LEVEL 9");
  EXPECT_EQ(Text(Slot(2) + "/TxtName"), "HARD ONE");

  Tap(Slot(2) + "/ButtonDelete");
  Answer("ButtonNo");  // asked, and kept
  EXPECT_TRUE(FavoriteModels::IsExist(9));
  Tap(Slot(2) + "/ButtonDelete");
  Answer("ButtonYes");
  EXPECT_FALSE(FavoriteModels::IsExist(9));
  EXPECT_EQ(Text(Slot(2) + "/TxtLevel"), "LEVEL 5") << "the later ones move up";
  EXPECT_FALSE(Active(Slot(3)));
  // Levels 3 and 5 are left. Slot 1 can be tapped both times because the remaining favourite moves
  // up into it.
  for (int i = 0; i < 2; ++i) {
    Tap(Slot(1) + "/ButtonDelete");
    Answer("ButtonYes");
  }
  EXPECT_FALSE(Active(Slot(1)));
  EXPECT_TRUE(Active("Canvas/PopupFavorite/Panel/Body/PanelEmpty"));
}

TEST_F(FavoritesTest, RenamingToAnEmptyTextStoresItAndAFavouriteOnABonusNumberPlaysAsParking) {
  FavoriteModels::Add(5, "PARKING");
  LoadMenu();
  OpenFavorites();
  Tap(Slot(1) + "/ButtonInfo");
  engine.RunSeconds(0.3);
  auto* input = Node("Canvas/PopupFavoriteInfo/Panel/Body/Input")->GetComponent<engine::ui::InputField>();
  EXPECT_EQ(input->text(), "PARKING");
  input->SetText("");
  Tap("Canvas/PopupFavoriteInfo/Panel/Buttons/ButtonSave");
  // The fallback "missing" tells a stored empty name apart from no name at all.
  EXPECT_EQ(FavoriteModels::GetFavoriteOwner(5)->Name.value_or("missing"), "");
  EXPECT_EQ(Text(Slot(1) + "/TxtName"), "");

  // The close button leaves the name as it is.
  Tap(Slot(1) + "/ButtonInfo");
  engine.RunSeconds(0.3);
  // The input found at the first opening is used again, so the popup's nodes have to outlive its
  // closing.
  input->SetText("UNSAVED");
  Tap("Canvas/PopupFavoriteInfo/Panel/ButtonClose");
  EXPECT_EQ(FavoriteModels::GetFavoriteOwner(5)->Name.value_or("missing"), "");

  // Another mode is set first, so Parking afterwards can only be the play button's doing.
  GameContext::GameType = CarEnum::GameType::License;
  engine.RunSeconds(0.3);
  Tap(Slot(1) + "/ButtonPlay");
  EXPECT_EQ(GameContext::GameType, CarEnum::GameType::Parking);
  EXPECT_EQ(GameContext::GetCurrentParking(), 5);
  EXPECT_TRUE(RunUntilScene(Constants::GameScene));
}
