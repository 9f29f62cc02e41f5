#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/log.hpp"
#include "game/vehicle/car_spec.hpp"

namespace {

std::string ShippedCatalogue() {
  return (std::filesystem::path(__FILE__).parent_path() / "../../../content/cars.json").lexically_normal().string();
}

struct CarSpecTest : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("car_spec_test_" + std::to_string(::getpid()));
  void SetUp() override {
    std::filesystem::create_directories(dir);
    CarSpecs::Clear();
    engine::Log::ClearErrors();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    CarSpecs::Clear();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const auto p = (dir / name).string();
    std::ofstream(p) << text;
    return p;
  }
};

// A valid entry, with one field replaced when asked.
std::string Entry(int id, const std::string& field = "", const std::string& value = "") {
  std::string e = R"({"Id": )" + std::to_string(id) +
                  R"(, "Name": "Car", "Price": 100, "BodyStyle": "saloon", "Length": 4.6, "Width": 1.8,
    "Height": 1.45, "Mass": 1350, "Wheelbase": 2.7, "Track": 1.55, "WheelRadius": 0.31, "RideHeight": 0.14,
    "MaxSteerAngle": 38, "DrivenAxle": "front", "BodyColor": "#FF8000",
    "EngineConfigList": [{"MaxSpeedForward": 6, "MaxSpeedReverse": 5, "MaxDriverForce": 1500, "DriverForceToMaxSlip": 6000},
                         {"MaxSpeedForward": 45, "MaxSpeedReverse": 15, "MaxDriverForce": 4000, "DriverForceToMaxSlip": 6000}]})";
  if (!field.empty()) {
    const auto at = e.find("\"" + field + "\": ");
    const auto start = at + field.size() + 4;
    const auto end = e.find_first_of(",}", e[start] == '[' ? e.find(']', start) : start);
    e = e.substr(0, start) + value + e.substr(end);
  }
  return e;
}

TEST_F(CarSpecTest, ShippedCatalogueHasTwentySoundCars) {
  ASSERT_TRUE(CarSpecs::Load(ShippedCatalogue()));
  EXPECT_TRUE(engine::Log::Errors().empty());
  ASSERT_EQ(CarSpecs::All().size(), 20u);
  std::set<std::string> names;
  for (int id = 0; id < 20; ++id) {
    const CarSpec* c = CarSpecs::Get(id);
    ASSERT_NE(c, nullptr) << id;
    names.insert(c->Name);
    EXPECT_EQ(c->Price, id == 0 ? 0 : id == 1 ? 12000 : 60000 + 75000 * (id - 2)) << id;
    ASSERT_EQ(c->EngineConfigList.size(), 2u);
    EXPECT_LT(c->EngineConfigList[0].MaxSpeedForward, c->EngineConfigList[1].MaxSpeedForward) << id;
    EXPECT_LT(c->EngineConfigList[0].MaxDriverForce, c->EngineConfigList[1].MaxDriverForce) << id;
  }
  EXPECT_EQ(names.size(), 20u);
  EXPECT_EQ(CarSpecs::Get(20), nullptr);
  EXPECT_EQ(CarSpecs::Get(-1), nullptr);
  EXPECT_EQ(CarSpecs::Get(0)->Style, BodyStyle::Hatchback);
  EXPECT_NEAR(CarSpecs::Get(0)->BodyColor.r, 0xD9 / 255.0f, 1e-6f);
}

TEST_F(CarSpecTest, UnusableFileKeepsWhatWasLoaded) {
  ASSERT_TRUE(CarSpecs::Load(Write("good.json", "{\"Cars\": [" + Entry(3) + "]}")));
  const struct {
    std::string name, text, expect;
  } cases[] = {
      {"missing.json", "", "cannot open"},
      {"broken.json", "{\"Cars\": [", "not valid JSON"},
      {"array.json", "[]", "\"Cars\" array"},
  };
  for (const auto& c : cases) {
    engine::Log::ClearErrors();
    const std::string path = c.text.empty() ? (dir / c.name).string() : Write(c.name, c.text);
    EXPECT_FALSE(CarSpecs::Load(path)) << c.name;
    ASSERT_EQ(engine::Log::Errors().size(), 1u) << c.name;
    EXPECT_NE(engine::Log::Errors()[0].find(c.name), std::string::npos);
    EXPECT_NE(engine::Log::Errors()[0].find(c.expect), std::string::npos) << engine::Log::Errors()[0];
    EXPECT_NE(CarSpecs::Get(3), nullptr) << c.name;
  }
}

TEST_F(CarSpecTest, BadEntriesAreLeftOutWithOneLineEach) {
  const struct {
    std::string entry, expect;
  } bad[] = {
      {Entry(1, "Mass", "-5"), "\"Mass\" must be between"},
      {Entry(2, "Wheelbase", "5.0"), "\"Wheelbase\" must be shorter than the length"},
      {Entry(3, "BodyColor", "\"orange\""), "\"BodyColor\" must be a colour"},
      {Entry(4, "BodyStyle", "\"tank\""), "\"BodyStyle\" must be one of"},
      {Entry(5, "EngineConfigList", "[{}]"), "exactly two profiles"},
      {Entry(6, "Name", "7"), "\"Name\" must be a non-empty text"},
      {Entry(0), "used twice"},
  };
  std::string text = "{\"Cars\": [" + Entry(0);
  for (const auto& b : bad) text += ", " + b.entry;
  text += ", " + Entry(9) + "]}";
  ASSERT_TRUE(CarSpecs::Load(Write("mixed.json", text)));
  ASSERT_EQ(CarSpecs::All().size(), 2u);
  EXPECT_EQ(CarSpecs::All()[0].Id, 0);
  EXPECT_EQ(CarSpecs::All()[1].Id, 9);
  const auto& errors = engine::Log::Errors();
  ASSERT_EQ(errors.size(), std::size(bad));
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_NE(errors[i].find("car entry " + std::to_string(i + 1)), std::string::npos) << errors[i];
    EXPECT_NE(errors[i].find(bad[i].expect), std::string::npos) << errors[i];
  }
}

}  // namespace
