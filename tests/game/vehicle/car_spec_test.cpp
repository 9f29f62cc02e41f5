/*
 * Checks how the car catalogue is read from JSON: what is accepted, what is left out, and what is
 * logged for it. Tests write small catalogues to a temporary folder, load them, then look at the
 * car list, the garage's sale terms and the error log. All three are shared static state, so the
 * fixture clears them before each test and loads the shipped catalogue again afterwards. Errors
 * are compared by order as well as by text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/log.hpp"
#include "game/data/car_models.hpp"
#include "game/vehicle/car_spec.hpp"
#include "support/shipped_content.hpp"

namespace {

struct CarSpecTest : ::testing::Test {
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("car_spec_test_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::create_directories(dir);
    CarSpecs::Clear();
    engine::Log::ClearErrors();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    // The catalogue outlives the fixture, so later tests in the same process would otherwise find
    // whatever this one loaded last.
    CarSpecs::Load(ShippedCarCatalogueFile());
  }
  std::string Write(const std::string& name, const std::string& text) {
    const auto p = (dir / name).string();
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is handed to a load.
    std::ofstream(p) << text;
    return p;
  }
};

// A valid entry, with one field replaced when asked.
std::string Entry(int id, const std::string& field = "", const std::string& value = "") {
  std::string e = R"({"Id": )" + std::to_string(id) +
                  R"(, "Name": "Car", "Price": 100, "LevelRequireAds": 1, "BodyStyle": "saloon", "Length": 4.6, "Width": 1.8,
    "Height": 1.45, "Mass": 1350, "Wheelbase": 2.7, "Track": 1.55, "WheelRadius": 0.31, "RideHeight": 0.14,
    "MaxSteerAngle": 38, "MirrorPitch": 12.5, "DrivenAxle": "front", "BodyColor": "#FF8000",
    "EngineConfigList": [{"MaxSpeedForward": 6, "MaxSpeedReverse": 5, "MaxDriverForce": 1500, "DriverForceToMaxSlip": 6000},
                         {"MaxSpeedForward": 45, "MaxSpeedReverse": 15, "MaxDriverForce": 4000, "DriverForceToMaxSlip": 6000}]})";
  // Swaps the text of one value in place. For "Mass" the search finds the quoted name, and 4 + 4
  // characters (two quotes, colon, space) lead to the 1 of 1350; the value ends at the next comma
  // or brace. An array is skipped to its closing bracket first, since it has commas and braces
  // inside. The field must exist in the template, and the new value must be raw JSON, with its own
  // quotes if it is text.
  if (!field.empty()) {
    const auto at = e.find("\"" + field + "\": ");
    const auto start = at + field.size() + 4;
    const auto end = e.find_first_of(",}", e[start] == '[' ? e.find(']', start) : start);
    e = e.substr(0, start) + value + e.substr(end);
  }
  return e;
}

TEST_F(CarSpecTest, EveryShippedEntryLoadsAsWrittenAndSoundly) {
  ASSERT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile()));
  EXPECT_TRUE(engine::Log::Errors().empty());
  const auto entries = ShippedCarEntries();
  ASSERT_EQ(CarSpecs::All().size(), entries.size());
  std::set<std::string> names;
  for (const auto& e : entries) {
    const int id = e.at("Id");
    const CarSpec* c = CarSpecs::Get(id);
    ASSERT_NE(c, nullptr) << id;
    names.insert(c->Name);
    EXPECT_EQ(c->Price, e.at("Price").get<int>()) << id;
    EXPECT_EQ(c->LevelRequireAds, e.at("LevelRequireAds").get<int>()) << id;
    EXPECT_EQ(c->MirrorPitch, e.at("MirrorPitch").get<float>()) << id;
    ASSERT_EQ(c->EngineConfigList.size(), 2u);
    EXPECT_LT(c->EngineConfigList[0].MaxSpeedForward, c->EngineConfigList[1].MaxSpeedForward) << id;
    EXPECT_LT(c->EngineConfigList[0].MaxDriverForce, c->EngineConfigList[1].MaxDriverForce) << id;
  }
  // The set drops repeats, so equal sizes mean that no two cars share a name.
  EXPECT_EQ(names.size(), entries.size());
  // Ids run from 0 without a gap, so the number of entries is the first id past the end.
  EXPECT_EQ(CarSpecs::Get(static_cast<int>(entries.size())), nullptr);
  EXPECT_EQ(CarSpecs::Get(-1), nullptr);
  EXPECT_EQ(CarSpecs::Get(0)->Style, BodyStyle::Hatchback);
  EXPECT_NEAR(CarSpecs::Get(0)->BodyColor.r, 0xD9 / 255.0f, 1e-6f);
}

// The garage sells exactly the cars that can be built: every load, and a clear, hands them over.
TEST_F(CarSpecTest, TheGarageGetsTheSaleTermsOfEveryLoad) {
  // Car 0 is free and car 1 keeps the template's price of 100, so the two Gold values show that
  // each price reaches its own car.
  ASSERT_TRUE(CarSpecs::Load(Write("two.json", "{\"Cars\": [" + Entry(0, "Price", "0") + ", " +
                                                   Entry(1, "MirrorPitch", "7.04") + "]}")));
  ASSERT_EQ(CarModels::MaxNumberCar(), 2);
  const CarConfig& second = CarModels::CarConfigs()[1];
  EXPECT_EQ(second.Id, 1);
  EXPECT_EQ(second.Gold, 100);
  EXPECT_EQ(second.LevelRequireAds, 1);
  EXPECT_EQ(second.MirrorPitch, 7.04f);
  EXPECT_EQ(CarModels::GetCarConfig(0)->Gold, 0);

  EXPECT_FALSE(CarSpecs::Load(Write("broken.json", "{")));  // an unusable file changes neither
  EXPECT_EQ(CarModels::MaxNumberCar(), 2);

  CarSpecs::Clear();
  EXPECT_EQ(CarModels::MaxNumberCar(), 0);
  EXPECT_EQ(CarModels::GetCarConfig(0), nullptr);
}

// Ids are slots and list indices: a missing id ends the catalogue, with one line saying so.
TEST_F(CarSpecTest, AMissingIdEndsTheCatalogue) {
  // The entries are out of order on purpose: 0 and 1 must still come first. Id 2 is refused for
  // its negative mass, and 3 and 4, though valid, go with it because they lie beyond the gap.
  const std::string text = "{\"Cars\": [" + Entry(3) + ", " + Entry(0) + ", " + Entry(1) + ", " +
                           Entry(2, "Mass", "-5") + ", " + Entry(4) + "]}";
  ASSERT_TRUE(CarSpecs::Load(Write("gap.json", text)));
  ASSERT_EQ(CarSpecs::All().size(), 2u);
  EXPECT_EQ(CarSpecs::All()[1].Id, 1);
  EXPECT_EQ(CarModels::MaxNumberCar(), 2);
  const auto& errors = engine::Log::Errors();
  ASSERT_EQ(errors.size(), 2u);  // the bad entry, then the gap it leaves
  EXPECT_NE(errors[0].find("\"Mass\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("gap.json"), std::string::npos) << errors[1];
  EXPECT_NE(errors[1].find("id 2 is missing, so the cars from id 3 on are left out (2 of them)"), std::string::npos) << errors[1];
}

TEST_F(CarSpecTest, UnusableFileKeepsWhatWasLoaded) {
  ASSERT_TRUE(CarSpecs::Load(Write("good.json", "{\"Cars\": [" + Entry(0) + "]}")));
  const struct {
    std::string name, text, expect;
  } cases[] = {
      {"missing.json", "", "cannot open"},
      {"broken.json", "{\"Cars\": [", "not valid JSON"},
      {"array.json", "[]", "\"Cars\" array"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so the single error expected below belongs to this file alone.
    engine::Log::ClearErrors();
    // A case with no text is never written, which leaves a path that does not exist.
    const std::string path = c.text.empty() ? (dir / c.name).string() : Write(c.name, c.text);
    EXPECT_FALSE(CarSpecs::Load(path)) << c.name;
    ASSERT_EQ(engine::Log::Errors().size(), 1u) << c.name;
    EXPECT_NE(engine::Log::Errors()[0].find(c.name), std::string::npos);
    EXPECT_NE(engine::Log::Errors()[0].find(c.expect), std::string::npos) << engine::Log::Errors()[0];
    EXPECT_NE(CarSpecs::Get(0), nullptr) << c.name;
  }
}

TEST_F(CarSpecTest, BadEntriesAreLeftOutWithOneLineEach) {
  // Each entry breaks one rule, and the wheelbase case depends on the template: 5.0 is longer than
  // its length of 4.6. The last one is valid in itself and fails only because id 0 is already
  // taken.
  const struct {
    std::string entry, expect;
  } bad[] = {
      {Entry(1, "Mass", "-5"), "\"Mass\" must be between"},
      {Entry(2, "Wheelbase", "5.0"), "\"Wheelbase\" must be shorter than the length"},
      {Entry(3, "BodyColor", "\"orange\""), "\"BodyColor\" must be a colour"},
      {Entry(4, "BodyStyle", "\"tank\""), "\"BodyStyle\" must be one of"},
      {Entry(5, "EngineConfigList", "[{}]"), "exactly two profiles"},
      {Entry(6, "Name", "7"), "\"Name\" must be a non-empty text"},
      {Entry(7, "MirrorPitch", "60"), "\"MirrorPitch\" must be between"},
      {Entry(0), "used twice"},
  };
  std::string text = "{\"Cars\": [" + Entry(0);
  for (const auto& b : bad) text += ", " + b.entry;
  text += ", " + Entry(9) + "]}";
  ASSERT_TRUE(CarSpecs::Load(Write("mixed.json", text)));
  ASSERT_EQ(CarSpecs::All().size(), 1u);  // car 9 follows the gap the bad entries leave
  EXPECT_EQ(CarSpecs::All()[0].Id, 0);
  const auto& errors = engine::Log::Errors();
  // One line for each of the eight bad entries, plus one for the gap that starts at id 1.
  ASSERT_EQ(errors.size(), std::size(bad) + 1);
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    // Entries are numbered from 0 by their place in the file, not by id. The good car 0 holds
    // place 0, so bad[0] is entry 1 and the repeated id 0, bad[7], is entry 8.
    EXPECT_NE(errors[i].find("car entry " + std::to_string(i + 1)), std::string::npos) << errors[i];
    EXPECT_NE(errors[i].find(bad[i].expect), std::string::npos) << errors[i];
  }
  EXPECT_NE(errors.back().find("id 1 is missing"), std::string::npos) << errors.back();
}

}  // namespace
