/*
 * Feeds a table of texts to the parser of autoplay ranges and checks the mode and the first and
 * last level of those it accepts, and the error text and untouched result of those it refuses.
 */
#include "app/autoplay.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AutoplayRange, ReadsOneLevelOrARangeAndRefusesTheRest) {
  // The cases pin the inclusive limits: parking 1 to 180, license and vodid 1 to 20, bonus 0 to
  // 15. A single number gives a range of one level, and the mode's name is case-sensitive.
  const struct {
    const char* text;
    bool ok;
    int first, last;
  } cases[] = {
      {"parking:1-180", true, 1, 180}, {"parking:12", true, 12, 12},  {"parking:7-7", true, 7, 7},
      {"parking:0-3", false, 0, 0},    {"parking:5-4", false, 0, 0},  {"parking:1-181", false, 0, 0},
      {"parking:", false, 0, 0},       {"parking:x", false, 0, 0},    {"parking:1-", false, 0, 0},
      {"license:1-3", true, 1, 3},     {"license:20", true, 20, 20},  {"license:1-21", false, 0, 0},
      {"taxi:1", false, 0, 0},         {"parking:1-2-3", false, 0, 0}, {"parking: 3", false, 0, 0},
      {"vodid:1-20", true, 1, 20},     {"vodid:4", true, 4, 4},        {"vodid:1-21", false, 0, 0},
      {"vodid:0", false, 0, 0},        {"Vodid:1", false, 0, 0},
      {"bonus:0-15", true, 0, 15},     {"bonus:0", true, 0, 0},        {"bonus:3-16", false, 0, 0},
      {"bonus:-1", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    app::AutoplayRange r;
    // No accepted case contains 99, so a value left over from here shows whether the parser wrote
    // to the range.
    r.First = r.Last = 99;
    std::string error;
    EXPECT_EQ(app::ParseAutoplayRange(c.text, r, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(r.First, c.first);
      EXPECT_EQ(r.Last, c.last);
      const CarEnum::GameType mode = c.text[0] == 'l'   ? CarEnum::GameType::License
                                     : c.text[0] == 'v' ? CarEnum::GameType::Vodid
                                     : c.text[0] == 'b' ? CarEnum::GameType::Bonus
                                                        : CarEnum::GameType::Parking;
      EXPECT_EQ(r.Mode, mode);
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(r.First, 99) << "a refused range leaves the old one";
      // The message must quote the refused text, so that whoever typed it can find it.
      EXPECT_NE(error.find(c.text), std::string::npos);
    }
  }
}

}  // namespace
