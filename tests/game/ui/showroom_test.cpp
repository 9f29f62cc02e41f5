/*
 * Taps through the showroom and the workshop popup in the loaded menu, then compares the visible
 * nodes with the car data. Tests set ownership, selection, gold or the content folder before
 * LoadMenu, so the menu opens on that state. The car on show and the selected car are separate:
 * browsing moves the first, and the second follows only under the conditions checked here. The
 * last test reads the shipped content to check when a car's body is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.hpp"
#include "game/data/car_models.hpp"
#include "game/ui/car_menu_show_ui.hpp"
#include "game/ui/menu_fixture.hpp"
#include "game/framework/string_utils.hpp"
#include "game/ui/popup_car.hpp"
#include "game/online/import_bundle.hpp"
#include "engine/settings_file.hpp"
#include "../../support/shipped_content.hpp"

namespace {
struct ShowroomTest : MenuTest {
  const std::string kRow = "Canvas/MenuMain/ShowroomRow/";
  const std::string kWorkshop = "Canvas/PopupCar/Panel/";
  std::string Text(const std::string& path) { return Node(path)->GetComponent<engine::ui::Text>()->text; }
  // Car ids are part of the node names: id 19 is looked up as "Car_19" under the turntable.
  bool ModelShown(int id) { return Active("MenuStage/Turntable/Cars/Car_" + std::to_string(id)); }
  // The id of the selected car. Declaring this name would hide the inherited Active(path), which
  // tells whether a node is shown, so the using line below brings that one back.
  int Active() { return CarModels::GetCarData().CarActive; }
  using MenuTest::Active;
  // The popup is given 0.3 seconds to open before a test reads or taps it.
  void OpenWorkshop() {
    Tap(kRow + "ButtonWorkshop");
    engine.RunSeconds(0.3);
  }
  // What the workshop offers for the car it shows.
  std::string Offer() {
    // The first active node decides, so the order matters: a car counts as equipped before any
    // button is looked at. The buy answer carries the button's own text, so a wrong price fails
    // the comparison too.
    if (Active(kWorkshop + "Body/PanelEquip")) return "equipped";
    if (Active(kWorkshop + "Buttons/ButtonEquip")) return "equip";
    if (Active(kWorkshop + "Buttons/ButtonBuy")) return "buy " + Text(kWorkshop + "Buttons/ButtonBuy/Text");
    return "none";
  }
};
}  // namespace

TEST_F(ShowroomTest, TheArrowsWrapAroundSelectOwnedCarsAndShowTheLockOnOthers) {
  CarModels::Buy(2);  // owned and selected
  // Buying car 2 also selected it; this puts the selection back on car 0, where the menu is to
  // open.
  CarModels::Equip(0);
  LoadMenu();
  EXPECT_TRUE(ModelShown(0));
  EXPECT_FALSE(Active(kRow + "CarLock"));
  // From car 0 the previous arrow wraps to car 19, the last one.
  Tap("Canvas/MenuMain/ButtonPrevCar");
  EXPECT_TRUE(ModelShown(19));
  EXPECT_FALSE(ModelShown(0));
  EXPECT_TRUE(Active(kRow + "CarLock"));
  EXPECT_EQ(Active(), 0) << "a locked car leaves the selection";
  EXPECT_EQ(Text(kRow + "CarLock/TxtPrice"), Toval::StringUtils::FormatCurrency(CarModels::GetCarConfig(19)->Gold));
  Tap("Canvas/MenuMain/ButtonNextCar");
  EXPECT_TRUE(ModelShown(0));
  // Two steps lead from car 0 past car 1 to car 2, which was bought above.
  Tap("Canvas/MenuMain/ButtonNextCar");
  Tap("Canvas/MenuMain/ButtonNextCar");
  EXPECT_TRUE(ModelShown(2));
  EXPECT_FALSE(Active(kRow + "CarLock"));
  EXPECT_EQ(Active(), 2) << "an owned car is selected";
}

TEST_F(ShowroomTest, TheWorkshopRefusesTooLittleGoldBuysWithExactlyThePriceAndEquips) {
  const int price = CarModels::GetCarConfig(1)->Gold;
  // One gold short is the tightest refusal: price - (price - 1) leaves 1, the number the toast
  // must name.
  Player().Gold = price - 1;
  LoadMenu();
  OpenWorkshop();
  EXPECT_EQ(Offer(), "equipped") << "opened on the selected car";
  EXPECT_EQ(Text(kWorkshop + "Body/TxtKey"), "Car Key: 0");
  Tap(kWorkshop + "Body/ButtonNext");
  EXPECT_TRUE(ModelShown(1));
  EXPECT_EQ(Offer(), "buy " + std::to_string(price));
  EXPECT_TRUE(Active(kWorkshop + "Body/LockIcon"));

  Tap(kWorkshop + "Buttons/ButtonBuy");
  // A refused purchase must change neither ownership nor gold.
  EXPECT_FALSE(CarModels::IsBuy(1));
  EXPECT_EQ(Player().Gold, price - 1);
  EXPECT_EQ(Text("Canvas/Toast/TxtMessage"), "NOT ENOUGH GOLD: 1 MORE NEEDED");

  // The popup stays open while the gold changes, so the next tap has to read the current balance.
  Player().Gold = price;
  Tap(kWorkshop + "Buttons/ButtonBuy");
  EXPECT_TRUE(CarModels::IsBuy(1));
  // Buying also selects the car, which is why the offer becomes "equipped" without a tap on Equip.
  EXPECT_EQ(Active(), 1);
  EXPECT_EQ(Player().Gold, 0);
  EXPECT_EQ(Text(kWorkshop + "Body/TxtGold"), "0");
  EXPECT_EQ(Offer(), "equipped");
  EXPECT_TRUE(Active(kWorkshop + "Body/TxtNewCar"));
  // The new-car notice is timed: it shows right after the purchase and is gone 1.6 seconds later.
  engine.RunSeconds(1.6);
  EXPECT_FALSE(Active(kWorkshop + "Body/TxtNewCar"));

  // Car 0 is still owned but no longer selected, so it offers "equip".
  Tap(kWorkshop + "Body/ButtonPrev");
  EXPECT_EQ(Offer(), "equip");
  Tap(kWorkshop + "Buttons/ButtonEquip");
  EXPECT_EQ(Active(), 0);
  EXPECT_EQ(Offer(), "equipped");
  Tap(kWorkshop + "ButtonClose");
  engine.RunSeconds(0.3);
  EXPECT_TRUE(ModelShown(0));
  EXPECT_FALSE(Active(kRow + "CarLock"));
}

// The shipped bundle gives each car its body the first time the showroom shows it; a car not shown
// yet has nothing built.
TEST_F(ShowroomTest, ABodyIsTakenFromTheMeshBundleWhenItsCarIsFirstShown) {
  // The content folder is a static setting that outlives this test, so the old path is kept for
  // the last line to restore.
  const std::string previous = engine::Paths::ContentDir();
  engine::Paths::SetContentDir(ShippedContentDir().string());
  CarModels::Equip(0);
  LoadMenu();
  const std::string cars = "MenuStage/Turntable/Cars/";
  auto* first = Node(cars + "Car_0")->GetComponent<ImportBundle>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Import()) << "built from the bundle";
  EXPECT_TRUE(Active(cars + "Car_0/Body"));
  // The node for car 1 exists but is empty until the car is shown; the arrow tap below fills it.
  EXPECT_TRUE(Node(cars + "Car_1")->Children().empty());
  Tap("Canvas/MenuMain/ButtonNextCar");
  engine.Frame();
  EXPECT_TRUE(Active(cars + "Car_1/Body"));
  EXPECT_TRUE(Node(cars + "Car_1")->GetComponent<ImportBundle>()->Import());
  engine::Paths::SetContentDir(previous);
}
