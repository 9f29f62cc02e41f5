/*
 * Checks the path of a level from file text to scene objects. LoadLevelFile and ParseLevelText
 * fill a LevelDefinition, which LevelFeasibility judges, LevelToText writes back and
 * BuildLevelObjects turns into a tree of game objects. Error cases mostly start from one good
 * level, either the ValidLevel JSON or shipped level 1, change one thing and compare the problem
 * text. The car catalogue, the content folder, the error log and the object builders are shared by
 * the whole process, so a test that changes one puts it back or clears it at its end. The
 * catalogue must be loaded before these tests run, since parked cars are checked against it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_file.hpp"
#include "game/modes/level_object_types.hpp"
#include "game/modes/level_shape.hpp"
#include "game/vehicle/car_spec.hpp"
#include "level_generator/level_feasibility.hpp"
#include "level_generator/level_generator.hpp"
#include "support/shipped_content.hpp"

namespace fs = std::filesystem;
using engine::Json;

namespace {
// Taken from the path of this source file, so the tests read the levels in the source tree and not
// a copy under the content folder that some tests redirect.
const fs::path kShipped = fs::path(__FILE__).parent_path() / "../../../content/levels/parking";

// The number is padded to three digits: 7 gives level_007.json and 180 gives level_180.json.
fs::path ShippedFile(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "level_%03d.json", n);
  return kShipped / name;
}

// Binary mode keeps line endings as they are, because the generator test compares whole files byte
// for byte. A file that cannot be opened gives "", not an error, so a caller that compares two
// texts must rule out the empty one itself.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Uses EXPECT because gtest allows ASSERT only in functions that return void. After a failed load
// the caller therefore goes on with a default definition, and the load error is the first failure
// to read.
LevelDefinition LoadShipped(int n) {
  LevelDefinition d;
  std::string error;
  EXPECT_TRUE(LoadLevelFile(ShippedFile(n).string(), d, error)) << error;
  return d;
}

// A temporary folder "…/parking" that is removed with the fixture.
struct TempDir {
  // Can only be created inside a running test, since current_test_info() is null elsewhere. The
  // test's name is part of the folder, so different tests do not meet in one place, and what an
  // earlier run left there is removed first.
  TempDir() {
    root = fs::temp_directory_path() / ("parkora_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    // The folder names matter. The loader compares a level's Mode with the folder it lies in, so
    // "parking" fits ValidLevel, and the "levels" step lets root serve as a content folder for
    // LoadLevelObjects.
    dir = root / "levels" / "parking";
    fs::create_directories(dir);
  }
  ~TempDir() { fs::remove_all(root); }
  fs::path Write(const std::string& name, const std::string& text) const {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is returned. Writing the same name again replaces the old text.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }
  fs::path root, dir;
};

// A small valid level: one bay straight ahead, one obstacle, one typed object.
Json ValidLevel() {
  // The error cases address this level by index, so its order is part of the tests: bay 0 is
  // plain, bay 1 demands a heading, obstacle 0 is a wall and object 0 a traffic light. Level 12
  // has to agree with the name level_012.json. The spot of bay 1 just fits: its middle at 1.5 and
  // length of 3.1 end at 3.05, inside the bay's half length of 3.1. Each call parses a new copy,
  // so an edit never reaches the next case.
  return Json::parse(R"({
    "Format": 1, "Mode": "Parking", "Level": 12,
    "CarPosition": [0, 0, 0], "CarRotation": [0, 0, 0], "GearTutorial": "D", "IsNight": false,
    "Ground": {"Size": [40, 40]},
    "Intro": {"PositionPanelIntro": [0, 0, 10], "PositionCameraIntro": [0, 12, -16], "CameraRotate": [35, 0, 0]},
    "Bays": [
      {"Id": 0, "Position": [0, 0, 12], "Yaw": 0, "Width": 3.2, "Length": 6.2},
      {"Id": 1, "Position": [6, 0, 12], "Yaw": 0, "Width": 3.2, "Length": 6.2,
       "Direction": {"Spot": {"Position": [0, 0.75, 1.5], "Size": [3.2, 1.5, 3.1]}}}
    ],
    "Obstacles": [{"Kind": "Wall", "Position": [0, 0, 18], "Yaw": 0, "Size": [20, 2, 0.3]}],
    "Objects": [{"Type": "TrafficLight", "Position": [4, 0, 4], "TimeTraffic": 5,
                 "StopLine": {"Position": [4, 0, 3], "Size": [3, 1, 0.5]}}],
    "Route": [{"Gear": "D", "Distance": 12}, {"Gear": "P"}]
  })");
}
}  // namespace

// ---- the shipped content ----

TEST(ShippedLevels, EveryLevelLoadsAndIsFeasibleForTheLargestCar) {
  // Check() returns the first thing it objects to as text and "" when the level can be won, so
  // comparing with "" prints the reason on a failure. Every seventh level is a night level: 7, 14
  // and so on up to 175. The 1e-3 on the bay width only absorbs float rounding.
  for (int n = 1; n <= 180; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const LevelDefinition d = LoadShipped(n);
    EXPECT_EQ(d.Level, n);
    EXPECT_EQ(d.Mode, CarEnum::GameType::Parking);
    EXPECT_EQ(LevelFeasibility(d).Check(), "");
    EXPECT_EQ(d.IsNight, n % 7 == 0);
    for (const auto& b : d.Bays) EXPECT_GE(b.Width, 2.0f + LevelFeasibility::kMinWidthMargin - 1e-3f);
  }
}

// The sets must be equal, so the route may repeat a gear, but a gear beyond the two named fails
// the test, and so does a route that never reaches P.
TEST(ShippedLevels, TutorialLevelsNeedOnlyTheGearTheirGuardLeaves) {
  // Level 1 keeps R blocked and level 2 keeps D blocked while they are the player's newest.
  const auto gears = [](const LevelDefinition& d) {
    std::set<CarEnum::CurrentGear> used;
    for (const auto& m : d.Route) used.insert(m.Gear);
    return used;
  };
  const LevelDefinition one = LoadShipped(1), two = LoadShipped(2);
  EXPECT_EQ(one.GearTutorial, CarEnum::CurrentGear::D);
  EXPECT_EQ(gears(one), (std::set<CarEnum::CurrentGear>{CarEnum::CurrentGear::D, CarEnum::CurrentGear::P}));
  EXPECT_EQ(two.GearTutorial, CarEnum::CurrentGear::R);
  EXPECT_EQ(gears(two), (std::set<CarEnum::CurrentGear>{CarEnum::CurrentGear::R, CarEnum::CurrentGear::P}));
}

TEST(ShippedLevels, DifficultyRisesTowardsTheLastLevels) {
  // Averages per level first and over the levels second, so a level with many bays weighs no more
  // than one with a single bay. Bays 3.0 and 2.6 wide add 1.5 + 1.3 = 2.8 for their level. Both
  // ranges used below hold 30 levels, ends included, and the results come back through the two
  // references.
  auto stats = [](int from, int to, double& width, double& bays) {
    width = bays = 0;
    for (int n = from; n <= to; ++n) {
      const LevelDefinition d = LoadShipped(n);
      for (const auto& b : d.Bays) width += b.Width / d.Bays.size();
      bays += d.Bays.size();
    }
    width /= (to - from + 1), bays /= (to - from + 1);
  };
  double earlyWidth, earlyBays, lateWidth, lateBays;
  stats(11, 40, earlyWidth, earlyBays);
  stats(151, 180, lateWidth, lateBays);
  EXPECT_GT(earlyWidth, lateWidth + 0.4);
  EXPECT_GT(lateBays, earlyBays);
  EXPECT_LT(lateWidth, 2.6);
}

TEST(ShippedLevels, GeneratedFilesAreWhatTheGeneratorWritesAndRunsRepeat) {
  TempDir a, b;
  // One level of each recipe block, a traffic level, the finale's hardest with its enemy patrol,
  // and the last.
  const std::vector<int> sample = {11, 17, 23, 29, 37, 45, 53, 63, 72, 77, 143, 175, 180};
  // The same number as first and last level limits the call to one file. It reports a failure as
  // text and returns "" when the file was written.
  for (int n : sample) {
    ASSERT_EQ(WriteGeneratedLevels(a.dir.string(), n, n), "");
    ASSERT_EQ(WriteGeneratedLevels(b.dir.string(), n, n), "");
  }
  for (int n : sample) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d.json", n);
    SCOPED_TRACE(name);
    const std::string first = ReadText(a.dir / name);
    // ReadText gives "" for a missing file, so without this check a generated file and a shipped
    // file that are both absent would pass as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadText(b.dir / name));
    EXPECT_EQ(first, ReadText(ShippedFile(n))) << "the shipped level is stale: run parkora_level_generator";
  }
}

TEST(ShippedLevels, AnotherSeedGivesOtherButStillFeasibleLevels) {
  for (int n : {20, 90, 170}) {
    // Only the seed differs from the default call below. Other text shows that the seed really
    // shapes the level, and the feasibility check shows that the generator's result does not hang
    // on one lucky seed.
    const LevelDefinition other = GenerateLevel(n, kLevelSeed + 1);
    EXPECT_NE(LevelToText(other), LevelToText(GenerateLevel(n)));
    EXPECT_EQ(LevelFeasibility(other).Check(), "");
  }
}

// ---- loading ----

TEST(LevelFile, ValidLevelLoadsWithItsValuesAndDefaults) {
  TempDir t;
  LevelDefinition d;
  std::string error;
  ASSERT_TRUE(LoadLevelFile(t.Write("level_012.json", ValidLevel().dump()).string(), d, error)) << error;
  EXPECT_EQ(d.Level, 12);
  ASSERT_EQ(d.Bays.size(), 2u);
  // The file has no field for DirectionRequired: it follows from whether the bay has a Direction
  // entry. ColorGreen, Ground.Surface and the obstacle's Tag, checked further down, are absent
  // from ValidLevel as well and show the loader's defaults.
  EXPECT_FALSE(d.Bays[0].DirectionRequired);
  EXPECT_TRUE(d.Bays[1].DirectionRequired);
  EXPECT_FLOAT_EQ(d.Bays[1].SpotSize.z, 3.1f);
  EXPECT_EQ(d.Bays[0].ColorGreen, engine::Vec4(0.1f, 0.85f, 0.2f, 1.0f));
  EXPECT_EQ(d.Ground.Surface, "Asphalt");
  EXPECT_EQ(d.Obstacles[0].Tag, "Obs");
  ASSERT_EQ(d.Objects.size(), 1u);
  EXPECT_EQ(d.Objects[0].Type, "TrafficLight");
  EXPECT_EQ(d.Objects[0].Fields["TimeTraffic"], 5);
  EXPECT_EQ(d.Route.size(), 2u);
}

TEST(LevelFile, TheDocumentedExampleLoadsAndIsFeasible) {
  const std::string doc = ReadText(fs::path(__FILE__).parent_path() / "../../../docs/levels.md");
  // The opening fence with its line break is 8 characters long, so begin + 8 is the first
  // character of the JSON, and searching from there keeps the opening fence from being taken for
  // the closing one. Without an opening fence begin + 8 wraps round to 7, which does no harm
  // because the ASSERT stops the test before the text is cut.
  const auto begin = doc.find("```json\n"), end = doc.find("```", begin + 8);
  ASSERT_NE(begin, std::string::npos);
  LevelDefinition d;
  std::string error;
  ASSERT_TRUE(ParseLevelText(doc.substr(begin + 8, end - begin - 8), "level_012.json", d, error)) << error;
  EXPECT_EQ(LevelFeasibility(d).Check(), "");
}

TEST(LevelFile, WritingAndReadingBackKeepsTheLevel) {
  for (int n : {6, 10, 64, 180}) {
    const LevelDefinition d = LoadShipped(n);
    const std::string text = LevelToText(d);
    LevelDefinition back;
    std::string error;
    ASSERT_TRUE(ParseLevelText(text, "level_" + std::to_string(n) + ".json", back, error)) << error;
    // Equal text shows that nothing changes on the second writing, but a list the writer left out
    // altogether would be missing from both texts. The counts below compare with the level as
    // first loaded and catch that. The file name here is not padded (level_6.json), and its number
    // is still matched with the level's.
    EXPECT_EQ(LevelToText(back), text);
    EXPECT_EQ(back.Bays.size(), d.Bays.size());
    EXPECT_EQ(back.Obstacles.size(), d.Obstacles.size());
  }
}

TEST(LevelFile, MalformedFilesGiveOneClearError) {
  struct Case {
    const char* what;
    std::function<std::string()> text;
    std::string error;  // expected message after "parking/level_012.json: "; a trailing '*' matches a prefix
  };
  // Wraps a change to ValidLevel into a function that makes the file text. The level is built and
  // edited only when the loop calls it, so each case gets a fresh level with a single fault, and
  // the error must name that fault.
  auto edit = [](std::function<void(Json&)> f) {
    return [f] {
      Json j = ValidLevel();
      f(j);
      return j.dump();
    };
  };
  const std::vector<Case> cases = {
      {"bad JSON", [] { return std::string("{\"Format\": 1,\n  \"Mode\": }"); }, "not valid JSON at line 2, column 11:*"},
      {"NaN", [] { return std::string("{\"Format\": NaN}"); }, "not valid JSON at line 1, column *"},
      {"overflowing number",
       [] {
         // 1e999 is beyond the range of a double, so it cannot be stored in a Json value and has
         // to be put into the finished text. The 21 is the length of the piece replaced,
         // "CarPosition":[0,0,0] with its quotes, and relies on dump() writing no spaces. Should
         // the piece not be found, replace() throws.
         std::string text = ValidLevel().dump();
         text.replace(text.find("\"CarPosition\":[0,0,0]"), 21, "\"CarPosition\":[0,1e999,0]");
         return text;
       },
       "not valid JSON:*"},
      {"not an object", [] { return std::string("[1, 2]"); }, "the top level must be a JSON object"},
      {"missing bays", edit([](Json& j) { j.erase("Bays"); }), "Bays is missing"},
      {"empty bays", edit([](Json& j) { j["Bays"] = Json::array(); }), "Bays must list at least one bay"},
      {"gap in Ids", edit([](Json& j) { j["Bays"][1]["Id"] = 2; }),
       "Bays[1].Id is 2 but 2 bays are numbered 0..1 without gaps"},
      {"repeated Id", edit([](Json& j) { j["Bays"][1]["Id"] = 0; }), "Bays[1].Id 0 is used by Bays[0] too"},
      {"city bays numbered from 0", edit([](Json& j) { j["Mode"] = "Vodid"; }),
       "Bays[0].Id is 0 but 2 bays are numbered 1..2 without gaps"},
      {"city without bays", edit([](Json& j) {
         j["Mode"] = "Vodid";
         j["Bays"] = Json::array();
       }),
       "Bays must list at least one bay"},
      {"Id not an integer", edit([](Json& j) { j["Bays"][0]["Id"] = 0.5; }), "Bays[0].Id must be an integer from 0 to 999"},
      {"negative width", edit([](Json& j) { j["Bays"][1]["Width"] = -3; }), "Bays[1].Width must be a positive number"},
      {"zero length", edit([](Json& j) { j["Bays"][0]["Length"] = 0; }), "Bays[0].Length must be a positive number"},
      {"negative obstacle size", edit([](Json& j) { j["Obstacles"][0]["Size"][2] = -0.3; }),
       "Obstacles[0].Size[2] must be a positive number"},
      {"unknown obstacle kind", edit([](Json& j) { j["Obstacles"][0]["Kind"] = "Fountain"; }),
       "Obstacles[0].Kind \"Fountain\" is not an obstacle kind (Wall, GarageWall, Kerb, Cone, Barrier, Pillar, Planter, "
       "ParkedCar, Ramp, Deck)"},
      {"parked car without model", edit([](Json& j) { j["Obstacles"][0]["Kind"] = "ParkedCar"; }),
       "Obstacles[0].CarModel is missing"},
      {"model on a wall", edit([](Json& j) { j["Obstacles"][0]["CarModel"] = 3; }),
       "Obstacles[0].CarModel applies to a ParkedCar only"},
      {"model beyond the catalogue", edit([](Json& j) {
         // The kind has to change first, because a CarModel on anything but a ParkedCar is refused
         // for another reason. The catalogue's size is one past its last index, the smallest
         // number that is too high, and the expected text is worked out from the same size, so the
         // case holds when cars are added.
         j["Obstacles"][0]["Kind"] = "ParkedCar";
         j["Obstacles"][0]["CarModel"] = CarSpecs::All().size();
       }),
       "Obstacles[0].CarModel must be an integer from 0 to " + std::to_string(CarSpecs::All().size() - 1)},
      {"unknown tag", edit([](Json& j) { j["Obstacles"][0]["Tag"] = "Player"; }),
       "Obstacles[0].Tag \"Player\" is not an obstacle tag (Obs, Enemy, Untagged)"},
      {"string for a number", edit([](Json& j) { j["CarPosition"][1] = "up"; }),
       "CarPosition[1] must be a number from -5000 to 5000"},
      {"short vector", edit([](Json& j) { j["CarPosition"] = {1, 2}; }),
       "CarPosition must be an array of 3 numbers (x, y, z)"},
      {"colour out of range", edit([](Json& j) { j["Bays"][0]["ColorGreen"] = {0, 2, 0, 1}; }),
       "Bays[0].ColorGreen[1] must be a number from 0 to 1"},
      {"unknown gear", edit([](Json& j) { j["GearTutorial"] = "Drive"; }), "GearTutorial \"Drive\" is not a gear (D, R, N, P)"},
      {"misspelt field", edit([](Json& j) { j["IsNigth"] = true; }), "the top level has an unknown field \"IsNigth\""},
      {"doubled field", [] { return std::string(R"({"Format": 1, "Format": 1})"); },
       "the field \"Format\" appears twice in one object"},
      {"newer format", edit([](Json& j) { j["Format"] = 2; }), "Format 2 is newer than this game reads (1)"},
      {"number of another file", edit([](Json& j) { j["Level"] = 13; }), "Level 13 does not match the file name (level 12)"},
      {"spot outside its bay", edit([](Json& j) { j["Bays"][1]["Direction"]["Spot"]["Position"][2] = 4.0; }),
       "Bays[1].Direction.Spot.Position lies outside the bay (the spot is in the bay's own frame)"},
      {"steep ramp", edit([](Json& j) {
         // A height of 3 over a length of 5 rises by 0.6, twice the limit of 0.3. At this length a
         // height of up to 1.5 would be accepted.
         j["Obstacles"][0]["Kind"] = "Ramp";
         j["Obstacles"][0]["Size"] = {4, 3, 5};
       }),
       "Obstacles[0].Size of a Ramp rises too steeply (its height may be at most 0.3 of its length)"},
      {"unknown object type", edit([](Json& j) { j["Objects"][0]["Type"] = "Rocket"; }),
       "Objects[0].Type \"Rocket\" is not a known object type (*"},
      {"bad object field", edit([](Json& j) { j["Objects"][0]["TimeTraffic"] = -1; }),
       "Objects[0].TimeTraffic must be a positive number"},
      {"object missing its field", edit([](Json& j) { j["Objects"][0].erase("StopLine"); }), "Objects[0].StopLine is missing"},
      {"object typo", edit([](Json& j) { j["Objects"][0]["TimeTrafic"] = 5; }),
       "Objects[0] has an unknown field \"TimeTrafic\""},
      {"pedestrian with an unknown loop", edit([](Json& j) {
         // Replaces the whole entry. Inner lists that are pairs starting with a string become the
         // fields of a JSON object, while lists of numbers such as the path points stay arrays.
         // Everything except Loop is valid, so Loop must be what the error names.
         j["Objects"][0] = {{"Type", "HumanAI"}, {"Position", {0, 0, 0}}, {"Gender", "FeMale"},
                            {"Path", {{0, 0, 0}, {4, 0, 0}}}, {"Duration", 3}, {"Loop", "Sideways"}};
       }),
       "Objects[0].Loop \"Sideways\" is not allowed here (Once, Restart, Yoyo)"},
      {"traffic car with a negative delay", edit([](Json& j) {
         j["Objects"][0] = {{"Type", "CarNPC"}, {"Position", {0, 0, 0}}, {"LoopType", "Yoyo"},
                            {"Target", {0, 0, 9}}, {"Delay", -1}};
       }),
       "Objects[0].Delay must be a number from 0 to 1e+06"},
      {"shuttle told to drive off", edit([](Json& j) {
         // Each value is allowed by itself and the fault lies in the pair: Yoyo sends the car back
         // from its Target, while DriveOff would have it leave.
         j["Objects"][0] = {{"Type", "CarNPC"}, {"Position", {0, 0, 0}}, {"LoopType", "Yoyo"},
                            {"Target", {0, 0, 9}}, {"DriveOff", {5, 0, 20}}};
       }),
       "Objects[0].DriveOff needs LoopType \"None\" (a shuttle turns back at its Target)"},
      {"route P with distance", edit([](Json& j) { j["Route"][1]["Distance"] = 1; }),
       "Route[1].Gear P stands still and takes no Distance or Turn"},
      {"width that rounds to 0", edit([](Json& j) { j["Bays"][1]["Width"] = 5e-324; }),
       "Bays[1].Width must be at least 0.001"},
      {"size that rounds to 0", edit([](Json& j) { j["Obstacles"][0]["Size"][1] = 1e-9; }),
       "Obstacles[0].Size[1] must be at least 0.001"},
      {"mode of another folder", edit([](Json& j) { j["Mode"] = "License"; }),
       "Mode \"License\" does not match the folder parking/"},
      {"bytes that are not UTF-8", [] { return std::string("{\"Format\": 1, \"Mode\": \"Park\xFF\xFEing\"}"); },
       "not valid JSON at line 1, column *"},
      {"nesting deeper than any level",
       [] { return "{\"Format\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"Mode\": 1}"; },
       "nested deeper than 64 levels"},
  };
  // One folder serves all the cases. Each writes level_012.json over the file of the case before
  // it.
  TempDir t;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelDefinition d;
    // A number that none of the cases' files holds, so it is still there after the call only if
    // the loader left the level number alone.
    d.Level = 77;
    std::string error;
    // A city's cases are read as the city's file: a level names its folder's mode.
    const bool city = std::string(c.what).rfind("city", 0) == 0;
    // The start of a case's name decides how it is read, so a new case whose name begins with
    // "city" is treated as a Vodid level. These are parsed from text with a made-up path, because
    // the temporary folder has only a parking directory.
    if (city)
      EXPECT_FALSE(ParseLevelText(c.text(), "vodid/level_012.json", d, error));
    else
      EXPECT_FALSE(LoadLevelFile(t.Write("level_012.json", c.text()).string(), d, error));
    const std::string prefix = city ? "vodid/level_012.json: " : "parking/level_012.json: ";
    // With a star only the beginning is compared, since the rest is the JSON parser's own wording
    // or a list that may grow. "not valid JSON:*" compares the 24 characters of the parking prefix
    // and the 15 before the star. An error shorter than that fails the comparison and does not
    // throw, because substr stops at the end.
    if (!c.error.empty() && c.error.back() == '*')
      EXPECT_EQ(error.substr(0, prefix.size() + c.error.size() - 1), prefix + c.error.substr(0, c.error.size() - 1));
    else
      EXPECT_EQ(error, prefix + c.error);
    // Some inputs hold a line break or bytes that are not UTF-8, and an error that quoted them
    // unchanged would split a log line or spoil it.
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(engine::ValidUtf8(error), error) << "the error goes into the log and JSON lines as it is";
    EXPECT_EQ(d.Level, 77) << "a failed load leaves the definition as it was";
  }
  std::string error;
  LevelDefinition d;
  // Nothing wrote this file. The expected error gives only the folder and the file name, not the
  // full path of the temporary directory.
  EXPECT_FALSE(LoadLevelFile((t.dir / "level_404.json").string(), d, error));
  EXPECT_EQ(error, "parking/level_404.json: cannot be opened");
}

// A catalogue that could not be read has logged its own fault: its levels still load, while the
// generator, which picks the parked cars' models from it, refuses to write levels without one.
TEST(LevelFile, WithoutACatalogueAParkedCarsModelIsNotChecked) {
  Json j = ValidLevel();
  j["Obstacles"][0]["Kind"] = "ParkedCar";
  // Must lie beyond the shipped catalogue: the same text loads while the catalogue is empty and
  // has to fail once it is loaded again. If the catalogue ever reaches 26 cars, this number has to
  // go up.
  j["Obstacles"][0]["CarModel"] = 25;
  CarSpecs::Clear();
  LevelDefinition d;
  std::string error;
  EXPECT_TRUE(ParseLevelText(j.dump(), "level_012.json", d, error)) << error;
  EXPECT_EQ(d.Obstacles[0].CarModel, 25);
  EXPECT_THROW(GenerateLevel(kFirstGeneratedLevel), std::runtime_error);
  // Later tests need the catalogue too, so it is loaded again here. The checks before it are
  // EXPECTs, which do not leave the test early, so this line is reached even when one of them
  // fails.
  ASSERT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile()));
  EXPECT_FALSE(ParseLevelText(j.dump(), "level_012.json", d, error));
}

TEST(LevelFile, PathsFollowTheModeAndNumber) {
  // The content folder is a setting of the whole process. It is put back as soon as the path
  // checks are done; the object names below do not depend on it.
  const std::string saved = engine::Paths::ContentDir();
  engine::Paths::SetContentDir("data");
  EXPECT_EQ(LevelFilePath(CarEnum::GameType::Parking, 12), "data/levels/parking/level_012.json");
  EXPECT_EQ(LevelFilePath(CarEnum::GameType::License, 3), "data/levels/license/level_003.json");
  // Three digits are the least, not the most: a fourth is kept and not cut off. A mode without a
  // folder of its own gives an empty path, as the next check shows.
  EXPECT_EQ(LevelFilePath(CarEnum::GameType::Parking, 1000), "data/levels/parking/level_1000.json");
  EXPECT_EQ(LevelFilePath(CarEnum::GameType::None, 1), "");
  engine::Paths::SetContentDir(saved);
  EXPECT_EQ(LevelObjectName(CarEnum::GameType::Parking, 12), "Level_12");
  EXPECT_EQ(LevelObjectName(CarEnum::GameType::License, 12), "L_Level_12");
  EXPECT_EQ(LevelObjectName(CarEnum::GameType::Bonus, 3), "Bonus_3");
}

// ---- the feasibility check ----

// Water across level 1's straight route: crossed only when a speed pad before it, heading the
// route's way and wider than the car, throws the car across.
TEST(LevelFeasibility, WaterIsCrossedOnlyStraightOverASpeedPad) {
  // These objects do not pass through the parser, so Fields has to be filled by hand with the
  // values that belong to the type. Position and Rotation are members of their own. All objects
  // stand at x = 0, on the straight route of level 1.
  const auto object = [](const std::string& type, float z, float yaw, engine::Json size) {
    LevelObject o;
    o.Type = type;
    o.Position = {0.0f, 0.0f, z};
    o.Rotation = {0.0f, yaw, 0.0f};
    o.Fields = {{"Type", type}, {"Size", std::move(size)}, {"Force", 9.0}};
    return o;
  };
  struct Case {
    const char* what;
    bool pad;
    float padYaw, padWidth;
    std::string expected;  // "" or a part of the problem text
  };
  const Case cases[] = {
      {"a pad along the route", true, 0.0f, 3.6f, ""},
      {"no pad", false, 0.0f, 0.0f, "Objects[0] (DeathPoint) with no speed pad"},
      {"a pad turned across the route", true, 90.0f, 3.6f, "DeathPoint"},
      {"a pad narrower than the car", true, 0.0f, 1.6f, "DeathPoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelDefinition d = LoadShipped(1);
    // The water goes in before the pad, and level 1 has no objects of its own, so the problem text
    // calls it Objects[0]. The pad at z = 3 comes before the water at z = 8 for a car that starts
    // by driving towards +z.
    d.Objects.push_back(object("DeathPoint", 8.0f, 0.0f, {6.0, 0.4, 2.0}));
    if (c.pad) d.Objects.push_back(object("PlatformSpeed", 3.0f, c.padYaw, {c.padWidth, 0.2, 3.0}));
    const std::string why = LevelFeasibility(d).Check();
    if (c.expected.empty()) EXPECT_EQ(why, "");
    else EXPECT_NE(why.find(c.expected), std::string::npos) << why;
  }
}

TEST(LevelFeasibility, FindsWhatMakesALevelUnwinnable) {
  struct Case {
    const char* what;
    std::function<void(LevelDefinition&)> edit;
    std::string expected;  // a part of the problem text
  };
  // Every case edits a new copy of level 1, which is feasible as shipped, so the problem reported
  // comes from the edit. In the tight turn, 90 degrees within 1 m of travel mean a radius of about
  // 0.64 m, far below 6.00 m. Taking the last step off the route removes its P, so the car never
  // parks.
  const std::vector<Case> cases = {
      {"parked car on the way", [](LevelDefinition& d) { d.Obstacles[0].Position = {0.0f, 0.0f, 6.0f}; }, "ParkedCar"},
      {"bay too narrow", [](LevelDefinition& d) { d.Bays[0].Width = 2.3f; }, "narrower than 2.45 m"},
      {"bay too short", [](LevelDefinition& d) { d.Bays[0].Length = 5.4f; }, "shorter than 5.60 m"},
      {"wall through the bay", [](LevelDefinition& d) { d.Obstacles[0].Position = {0.0f, 0.0f, 14.0f}; }, "overlaps"},
      {"start inside a wall", [](LevelDefinition& d) { d.CarPosition.x = -9.0f; }, "start pose"},
      {"no P", [](LevelDefinition& d) { d.Route.pop_back(); }, "parks in 0 of 1"},
      {"stops short", [](LevelDefinition& d) { d.Route[0].Distance = 10.0f; }, "outside bay 0"},
      {"too tight a turn", [](LevelDefinition& d) { d.Route.insert(d.Route.begin(), {CarEnum::CurrentGear::D, 1.0f, 90.0f}); },
       "tighter than 6.00 m"},
      {"wrong way round", [](LevelDefinition& d) {
         // The spot's middle at 1.65 and length of 3.3 cover the bay's own z from 0 to 3.3.
         // Turning the bay by 180 degrees brings that half round to the side the car comes from.
         // DirectionRequired is set by hand because only the loader derives it.
         d.Bays[0].Yaw = 180.0f;  // the spot now sits at the bay's near end
         d.Bays[0].DirectionRequired = true;
         d.Bays[0].SpotPosition = {0.0f, 0.75f, 1.65f};
         d.Bays[0].SpotSize = {3.4f, 1.5f, 3.3f};
       },
       "direction spot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelDefinition d = LoadShipped(1);
    c.edit(d);
    EXPECT_NE(LevelFeasibility(d).Check().find(c.expected), std::string::npos) << LevelFeasibility(d).Check();
  }
}

// ---- building the scene objects ----

namespace {
// gtest makes a new fixture for each test, so each one gets its own engine and the objects of one
// test do not show up among the roots of the next.
struct LevelObjectsTest : ::testing::Test {
  engine::Engine engine;
};
}  // namespace

TEST_F(LevelObjectsTest, TreeHasTheNamesTagsAndDescriptorsTheGameLooksFor) {
  LevelDefinition d = LoadShipped(6);
  // Only bay 1 is given a heading and a painted arrow. Bay 0 stays plain, so the two can be
  // compared: three children against four, and a PointParking without a trigger against one with
  // it.
  d.Bays[1].DirectionRequired = true;
  d.Bays[1].SpotPosition = {0.0f, 0.75f, 1.65f};
  d.Bays[1].SpotSize = {3.4f, 1.5f, 3.3f};
  d.Bays[1].PaintedArrow = true;
  // Added last on purpose: it is the only obstacle here not tagged "Obs", and its place at the end
  // gives the index in its name and lets Children().back() find it.
  d.Obstacles.push_back({ObstacleKind::Ramp, {0.0f, 0.0f, -3.0f}, 0.0f, {4.0f, 1.0f, 8.0f}, "Untagged", -1, {}});
  engine::GameObject* root = BuildLevelObjects(d);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "Level_6");
  EXPECT_TRUE(root->activeInHierarchy());
  ASSERT_NE(root->GetComponent<LevelInfo>(), nullptr);
  EXPECT_EQ(root->GetComponent<LevelInfo>()->Data.Bays.size(), 2u);
  std::vector<std::string> names;
  for (const auto& c : root->Children()) names.push_back(c->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Bays", "Obstacles", "Markings", "Props", "Objects", "ParkingContent",
                                             "CarStart"}));

  engine::GameObject* bays = root->Find("Bays");
  ASSERT_EQ(bays->ChildCount(), 2u);
  engine::GameObject* first = root->Find("Bays/ParkingLot_0");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetComponent<LevelBayInfo>()->Data.Id, 0);
  EXPECT_EQ(first->ChildCount(), 3u);  // ParkingRenderer, PointParking, Arrow
  EXPECT_NE(first->Find("ParkingRenderer"), nullptr);
  EXPECT_NE(first->Find("Arrow"), nullptr);
  EXPECT_EQ(first->Find("PointParking")->GetComponent<LevelShape>(), nullptr) << "no heading demanded, no trigger";
  // A bay is a volume the car drives into, so its shape detects without blocking and is not drawn.
  auto* trigger = first->GetComponent<LevelShape>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->IsTrigger);
  EXPECT_FALSE(trigger->Collides);
  EXPECT_FALSE(trigger->Visible);
  // Bay 0 of level 6 lies to the right of the start, its long axis along +x.
  EXPECT_NEAR(first->transform().position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(first->transform().forward().x, 1.0f, 1e-4f);

  engine::GameObject* second = root->Find("Bays/ParkingLot_1");
  EXPECT_EQ(second->ChildCount(), 4u);  // and ArrowRenderer
  auto* spot = second->Find("PointParking")->GetComponent<LevelShape>();
  ASSERT_NE(spot, nullptr);
  EXPECT_TRUE(spot->IsTrigger);
  // Bay 1 stands at z = 30 and is not turned, so the spot's offset in the bay's frame is simply
  // added: 30 + 1.65 = 31.65.
  EXPECT_NEAR(second->Find("PointParking")->transform().position().z, 30.0f + 1.65f, 1e-4f);

  engine::GameObject* obstacles = root->Find("Obstacles");
  ASSERT_EQ(obstacles->ChildCount(), d.Obstacles.size());
  int crash = 0;
  for (const auto& o : obstacles->Children()) {
    auto* shape = o->GetComponent<LevelShape>();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->Collides);
    // CompareTag adds 0 or 1. Every obstacle is solid, but only those tagged "Obs" are counted,
    // which leaves out the ramp and explains the size minus one below.
    crash += o->CompareTag("Obs");
  }
  EXPECT_EQ(crash, static_cast<int>(d.Obstacles.size()) - 1);
  engine::GameObject* ramp = obstacles->Children().back().get();
  EXPECT_EQ(ramp->name, "Ramp_" + std::to_string(d.Obstacles.size() - 1));
  EXPECT_EQ(ramp->tag, "Untagged");
  EXPECT_EQ(ramp->GetComponent<LevelShape>()->Kind, ShapeKind::Wedge);
  EXPECT_EQ(obstacles->Child(0)->GetComponent<LevelShape>()->Kind, ShapeKind::Car);
  EXPECT_GE(obstacles->Child(0)->GetComponent<LevelShape>()->CarModel, 0);

  // Paint and decoration must not stop the car or count as a crash, so these objects neither
  // collide nor carry an obstacle's tag.
  for (const char* group : {"Markings", "Props"})
    for (const auto& o : root->Find(group)->Children()) {
      EXPECT_FALSE(o->GetComponent<LevelShape>()->Collides) << o->name;
      EXPECT_EQ(o->tag, "Untagged");
    }
  EXPECT_EQ(root->Find("Markings")->ChildCount(), d.Markings.size());
  EXPECT_EQ(root->Find("Props")->ChildCount(), d.Props.size());
  EXPECT_TRUE(root->Find("Ground")->GetComponent<LevelShape>()->Collides);
  ASSERT_NE(root->Find("ParkingContent")->GetComponent<LevelIntroInfo>(), nullptr);
  EXPECT_EQ(root->Find("ParkingContent")->GetComponent<LevelIntroInfo>()->Data.CameraRotate, d.Intro.CameraRotate);
  EXPECT_EQ(root->Find("CarStart")->transform().position(), d.CarPosition);
}

TEST_F(LevelObjectsTest, TypedObjectsCarryTheirEntryAndRunTheirBuilder) {
  LevelDefinition d;
  std::string error;
  ASSERT_TRUE(ParseLevelText(ValidLevel().dump(), "level_012.json", d, error)) << error;
  int built = 0;
  // The builder is stored under the type's name for the whole process, and it holds a reference to
  // the local counter. It runs once the object has been placed, which is why the position can
  // already be checked inside it.
  ASSERT_TRUE(LevelObjectTypes::SetBuilder("TrafficLight", [&](engine::GameObject& o, const LevelObject& e) {
    ++built;
    EXPECT_EQ(e.Fields["TimeTraffic"], 5);
    EXPECT_EQ(o.transform().position(), engine::Vec3(4.0f, 0.0f, 4.0f));
  }));
  engine::GameObject* root = BuildLevelObjects(d);
  // Must come before the test ends. Otherwise a later level with a traffic light would call a
  // builder whose counter no longer exists.
  LevelObjectTypes::SetBuilder("TrafficLight", nullptr);
  EXPECT_EQ(built, 1);
  engine::GameObject* light = root->Find("Objects/TrafficLight_0");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->GetComponent<LevelObjectInfo>()->Data.Type, "TrafficLight");
  EXPECT_FALSE(LevelObjectTypes::SetBuilder("Rocket", nullptr));
}

TEST_F(LevelObjectsTest, BrokenLevelFileLogsOneLineAndBuildsNothing) {
  TempDir t;
  const std::string saved = engine::Paths::ContentDir();
  engine::Paths::SetContentDir(t.root.string());
  Json j = ValidLevel();
  j["Bays"][1]["Width"] = -1;
  t.Write("level_012.json", j.dump());
  // The error list is shared by all tests, so it is emptied first to make the counts below those
  // of this test alone, and emptied again at the end.
  engine::Log::ClearErrors();
  EXPECT_EQ(LoadLevelObjects(CarEnum::GameType::Parking, 12), nullptr);
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("parking/level_012.json: Bays[1].Width must be a positive number"), std::string::npos);
  // A missing file is reported in the same way as a broken one, with one more line in the log. The
  // check of the roots then shows that neither attempt left part of a level behind.
  EXPECT_EQ(LoadLevelObjects(CarEnum::GameType::Parking, 99), nullptr);  // no such file
  EXPECT_EQ(engine::Log::Errors().size(), 2u);
  EXPECT_TRUE(engine.Roots().empty());
  engine::Paths::SetContentDir(saved);
  engine::Log::ClearErrors();
}

namespace {
// One bad value of a mode's level per case. The file is read from the folder of the mode it then
// names (Parking for a case that moves it there), so that mode's own rule speaks, and the line
// starts with the file and the dotted path of the bad value.
struct ModeCase {
  const char* what;
  std::function<void(Json&)> edit;
  std::string error;
};
void ExpectModeErrors(const Json& base, const std::vector<ModeCase>& cases, const std::string& ownFile) {
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Json j = base;
    c.edit(j);
    // Picked after the edit, because the edit may have changed the mode. The Parking name carries
    // number 12, so a case that moves a level of another number there has to set Level to 12 as
    // well, or the number would be the first fault found.
    const std::string file = j["Mode"] == "Parking" ? "parking/level_012.json" : ownFile;
    LevelDefinition out;
    std::string error;
    EXPECT_FALSE(ParseLevelText(j.dump(), file, out, error));
    // rfind with position 0 only tests the beginning, so a case may give just the path of the bad
    // value, such as "Objects[0].Shield", and leave the wording open.
    EXPECT_EQ(error.rfind(file + ": " + c.error, 0), 0u) << error;
  }
}
}  // namespace

// A driving test: its clock and hint, a finish zone, and fail zones tied to existing bays.
TEST(LevelFile, LicenseLevelsKeepTheirClockAndNeedAFinishAndRealBaysForFailZones) {
  Json license = ValidLevel();
  license["Mode"] = "License";
  license["License"] = {{"Time", 90}, {"TimeAdded", 20}, {"Message", "Signal at every turn"}};
  // Goes in behind the traffic light of ValidLevel, so the finish is object 1 and the fail zone
  // object 2; the error cases below use these indices. The zone's Lot names a bay by Id: with bays
  // 0 and 1, Lot 1 exists and Lot 2 does not.
  license["Objects"].push_back({{"Type", "LicenseFinish"}, {"Position", {0, 0, 30}}, {"Size", {6, 2, 3}}});
  license["Objects"].push_back({{"Type", "LicensePointDeath"}, {"Position", {0, 0, 16}}, {"Lot", 1}, {"Size", {3, 2, 1}}});
  LevelDefinition d;
  std::string error;
  ASSERT_TRUE(ParseLevelText(license.dump(), "license/level_012.json", d, error)) << error;
  EXPECT_EQ(d.License.Time, 90);
  EXPECT_EQ(d.License.TimeAdded, 20);
  EXPECT_EQ(d.License.Message, "Signal at every turn");
  LevelDefinition back;
  ASSERT_TRUE(ParseLevelText(LevelToText(d), "license/level_012.json", back, error)) << error;
  EXPECT_EQ(LevelToText(back), LevelToText(d));

  ExpectModeErrors(license, {
      {"no clock", [](Json& j) { j.erase("License"); }, "License is missing"},
      {"zero time", [](Json& j) { j["License"]["Time"] = 0; }, "License.Time must be an integer from 1 to 3600"},
      {"clock typo", [](Json& j) { j["License"]["Tme"] = 5; }, "License has an unknown field \"Tme\""},
      {"no bays", [](Json& j) { j["Bays"] = Json::array(); }, "Bays must list at least one bay"},
      {"no finish", [](Json& j) { j["Objects"].erase(1); }, "Objects must hold a LicenseFinish in a License level"},
      {"fail zone of no bay", [](Json& j) { j["Objects"][2]["Lot"] = 2; }, "Objects[2].Lot 2 names no bay (the level has 2)"},
      {"clock in a Parking level", [](Json& j) { j["Mode"] = "Parking"; }, "License belongs to License levels only"},
  }, "license/level_012.json");
}

// A Bonus course: numbered from 0, its hint, gift boxes it cannot be won without, and the course
// objects' values checked where they stand.
TEST(LevelFile, BonusCoursesKeepTheirHintNeedABoxAndCheckTheCourseObjects) {
  Json course = ValidLevel();
  course["Mode"] = "Bonus";
  course["Level"] = 0;
  // A Bonus course loads without bays, unlike Parking and License levels. The case that moves this
  // course to Parking therefore puts the bays back, so that the misplaced hint is the only fault
  // left.
  course.erase("Bays");
  course["Bonus"] = {{"Message", "Collect every gift"}};
  // Starts the list afresh, so the box is object 0, the speed pad 1 and the enemy car 2 in the
  // cases below.
  course["Objects"] = Json::array();
  course["Objects"].push_back({{"Type", "BonusBox"}, {"Position", {0, 0, 10}}, {"Shield", 2}});
  course["Objects"].push_back({{"Type", "PlatformSpeed"}, {"Position", {0, 0, 4}}, {"Size", {4, 0.2, 3}}, {"Force", 6},
                               {"IsSlowMotion", true}, {"Scale", 0.5}, {"TimeBegin", 0}, {"TimeResume", 1}});
  course["Objects"].push_back({{"Type", "CarEnemy"}, {"Position", {8, 0, 0}}, {"Path", {{8, 0, 0}, {8, 0, 20}}}, {"Duration", 6}});
  LevelDefinition d;
  std::string error;
  ASSERT_TRUE(ParseLevelText(course.dump(), "bonus/level_000.json", d, error)) << error;
  EXPECT_EQ(d.Level, 0);
  EXPECT_EQ(d.Bonus.Message, "Collect every gift");
  LevelDefinition back;
  ASSERT_TRUE(ParseLevelText(LevelToText(d), "bonus/level_000.json", back, error)) << error;
  EXPECT_EQ(LevelToText(back), LevelToText(d));

  ExpectModeErrors(course, {
      {"no box", [](Json& j) { j["Objects"].erase(0); }, "Objects must hold a BonusBox in a Bonus level"},
      {"hint typo", [](Json& j) { j["Bonus"]["Mesage"] = "x"; }, "Bonus has an unknown field \"Mesage\""},
      {"negative shields", [](Json& j) { j["Objects"][0]["Shield"] = -1; }, "Objects[0].Shield"},
      {"pad without force", [](Json& j) { j["Objects"][1].erase("Force"); }, "Objects[1].Force is missing"},
      {"zero slow-motion scale", [](Json& j) { j["Objects"][1]["Scale"] = 0; }, "Objects[1].Scale"},
      {"enemy path of one point", [](Json& j) { j["Objects"][2]["Path"] = {{8, 0, 0}}; }, "Objects[2].Path"},
      {"hint in a Parking level", [](Json& j) { j["Mode"] = "Parking"; j["Level"] = 12; j["Bays"] = ValidLevel()["Bays"]; },
       "Bonus belongs to Bonus levels only"},
  }, "bonus/level_000.json");
}
