/*
 * Checks how JSON text becomes typed records and back, from resource files in a temporary content
 * folder and from plain strings. Failures must leave an empty list and one logged error, or a
 * message that says where the text is wrong.
 */
#include "game/data/json_utils.hpp"

#include "engine/log.hpp"
#include "engine/settings_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The order in JsonFields decides the order on export: the second country is written code first
// but comes out name first, without its unknown "flag" member.
struct Country {
  std::optional<std::string> name;
  std::optional<std::string> code;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("name", &Country::name), JsonField("code", &Country::code));
  }
};

// Points the global content path at a scratch folder for as long as the object lives. The old path
// is read before the constructor body changes it, and the destructor puts it back even when an
// ASSERT leaves the test early.
struct ContentDir {
  fs::path dir = fs::temp_directory_path() / "parkora_json_utils_test";
  std::string previous = engine::Paths::ContentDir();
  ContentDir() {
    fs::remove_all(dir);
    fs::create_directories(dir / "resources");
    engine::Paths::SetContentDir(dir.string());
  }
  ~ContentDir() {
    engine::Paths::SetContentDir(previous);
    fs::remove_all(dir);
  }
};
}  // namespace

TEST(JsonUtilsTest, TextResourcesParseIntoRecordLists) {
  ContentDir content;
  std::ofstream(content.dir / "resources" / "countries.json")
      << R"([{"name":"Viet Nam","code":"VN"},{"code":"FR","name":"France","flag":"fr.png"}])";
  const auto countries = JsonUtils::ParserDataFromTxtFile<std::vector<Country>>("countries");
  ASSERT_EQ(countries.size(), 2u);
  EXPECT_EQ(countries[0].name, "Viet Nam");
  EXPECT_EQ(countries[1].code, "FR");
  EXPECT_EQ(JsonUtils::ExportDataString(countries[1]), R"({"name":"France","code":"FR"})");

  // Cleared so that the count below belongs to this one call.
  engine::Log::ClearErrors();
  EXPECT_TRUE(JsonUtils::ParserDataFromTxtFile<std::vector<Country>>("missing").empty());
  EXPECT_EQ(engine::Log::Errors().size(), 1u);

  std::ofstream(content.dir / "resources" / "broken.txt") << R"({"name":"not a list"})";
  engine::Log::ClearErrors();
  EXPECT_TRUE(JsonUtils::ParserDataFromTxtFile<std::vector<Country>>("broken").empty());
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("broken"), std::string::npos);
}

TEST(JsonUtilsTest, WrongTypesAreNamedByTheirMemberPath) {
  std::vector<Country> out;
  std::string error;
  // List positions in the path count from zero, so the second entry is [1].
  EXPECT_FALSE(JsonUtils::TryParserDataFromJsonString(R"([{"name":"A"},{"name":5}])", out, error));
  EXPECT_NE(error.find("[1].name"), std::string::npos) << error;
  EXPECT_FALSE(JsonUtils::TryParserDataFromJsonString("", out, error));
  EXPECT_EQ(error, "not valid JSON");
}
