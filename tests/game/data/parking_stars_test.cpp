/*
 * Checks how a parking result is rated from its time and contacts, and how the best rating per
 * level is kept in an in-memory preference store.
 */
#include <gtest/gtest.h>

#include "engine/prefs_store.hpp"
#include "game/data/parking_stars.hpp"

namespace {
struct ParkingStarsTest : ::testing::Test {
  void SetUp() override { engine::PlayerPrefs::OpenInMemory(); }
  void TearDown() override { engine::PlayerPrefs::Close(); }
};
}  // namespace

TEST_F(ParkingStarsTest, StarsFallWithContactsAndWithTimeBeyondThePar) {
  const double par = ParkingStars::ParSeconds(3);  // 25 s + 20 s a bay
  EXPECT_DOUBLE_EQ(par, 85.0);
  const struct {
    double seconds;
    // Being late and having one contact cost one star together, not one each: 170 s with one
    // contact still gives 2. Past twice the par, or with two contacts, 1 star is left.
    int contacts, stars;
  } cases[] = {{par, 0, 3},     {par + 0.1, 0, 2}, {2 * par, 1, 2}, {1, 1, 2},
               {2 * par + 0.1, 0, 1}, {1, 2, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(ParkingStars::Rate(c.seconds, 3, c.contacts), c.stars) << c.seconds << " s, " << c.contacts << " contacts";
}

TEST_F(ParkingStarsTest, TheBestIsKeptPerLevelAndAStoredValueOutOfRangeReadsInRange) {
  EXPECT_EQ(ParkingStars::Best(4), 0) << "never won";
  ParkingStars::Record(4, 2);
  ParkingStars::Record(4, 1);
  EXPECT_EQ(ParkingStars::Best(4), 2);
  ParkingStars::Record(4, 3);
  EXPECT_EQ(ParkingStars::Best(4), 3);
  EXPECT_EQ(ParkingStars::Best(5), 0) << "per level";
  // Written straight to the store, past Record, to show that reading brings 9 down to 3.
  engine::PlayerPrefs::SetInt("parking_stars_6", 9);
  EXPECT_EQ(ParkingStars::Best(6), 3);
}
