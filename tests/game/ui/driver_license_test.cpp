#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "game/ui/personal_information_ui.hpp"

TEST(DriverLicenseId, TenDigitsAndNeverANine) {
  engine::Engine engine;
  engine.random().Seed(7);
  bool sawEight = false;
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
