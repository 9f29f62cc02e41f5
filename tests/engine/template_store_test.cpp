/*
 * Exercises TemplateStore with templates registered in code and with JSON files written to a
 * temporary content folder. Each test registers or writes a template, instantiates it by path, and
 * inspects the resulting objects or the error log. The store, the content path and the log are
 * reached through static calls, so the fixture sets them up before each test and restores or
 * clears the store and path afterwards. Blinker is the component the templates carry, and it shows
 * both field loading and waking.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/component_factory.hpp"
#include "engine/engine.hpp"
#include "engine/json_fields.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "engine/template_store.hpp"
#include "engine/tween/path_mover.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A component with one number and one string to load from JSON. Its awakes counter lets a test
// tell a copy that has woken once from one that has not woken at all.
struct Blinker : Component {
  float Period = 1;
  std::string Label;
  int awakes = 0;
  void Awake() override { ++awakes; }
  void FromJson(const Json& json) {
    JsonFields f(json);
    f.Read("Period", Period);
    f.Read("Label", Label);
    f.RejectUnknown();
  }
};

struct TemplateStoreTest : ::testing::Test {
  Engine engine;
  fs::path dir;
  std::string oldContent;

  // The folder is named after the running test, so tests do not share files, and it is emptied
  // first in case an earlier run left something behind. The old content path has to be saved
  // before it is replaced, since TearDown puts it back.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("parkora_templates_" + std::string(info->name()));
    fs::remove_all(dir);
    fs::create_directories(dir / TemplateStore::kFolder);
    oldContent = Paths::ContentDir();
    Paths::SetContentDir(dir.string());
    ComponentFactory::RegisterType<Blinker>("Blinker");
    Log::ClearErrors();
  }
  void TearDown() override {
    // Registered templates and parsed files would otherwise outlast the fixture and could answer
    // for the same path in a later test.
    TemplateStore::Clear();
    Paths::SetContentDir(oldContent);
    fs::remove_all(dir);
  }
  // Takes a template path without its extension, so "Parts/Lamp" becomes Parts/Lamp.json below the
  // template folder, with missing folders created. The temporary stream closes at the end of its
  // statement, so the text is on disk before the store looks for it.
  void Write(const std::string& path, const std::string& text) {
    const fs::path file = dir / TemplateStore::kFolder / (path + ".json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Counts log lines, not occurrences: a line that contains the text twice adds one.
  std::size_t ErrorsMentioning(const std::string& what) {
    std::size_t n = 0;
    for (const auto& e : Log::Errors())
      if (e.find(what) != std::string::npos) ++n;
    return n;
  }
};
}  // namespace

// Asking for an absent template is an ordinary answer, not a fault: it gives false or null, adds
// no root object and logs nothing.
TEST_F(TemplateStoreTest, MissingTemplateBuildsNothing) {
  const std::size_t roots = engine.Roots().size();
  EXPECT_FALSE(TemplateStore::Has("Level_999"));
  EXPECT_EQ(TemplateStore::Instantiate("Level_999"), nullptr);
  EXPECT_EQ(engine.Roots().size(), roots);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(TemplateStoreTest, EachCopyIsFreshAndWakesWhereItIsPut) {
  // The extra slashes are deliberate. Registration normalizes the path, so the template is found
  // below as "Cars/Taxi".
  TemplateStore::Register("/Cars//Taxi/", [](GameObject* parent) {
    GameObject* go = GameObject::Create("Taxi", parent);
    go->AddComponent<Blinker>();
    return go;
  });
  EXPECT_TRUE(TemplateStore::Has("Cars/Taxi"));
  GameObject* parent = GameObject::Create("Traffic");
  GameObject* a = TemplateStore::Instantiate("Cars/Taxi", parent);
  GameObject* b = TemplateStore::Instantiate("Cars/Taxi", nullptr, /*active=*/false);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->Parent(), parent);
  EXPECT_EQ(a->GetComponent<Blinker>()->awakes, 1);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(b->GetComponent<Blinker>()->awakes, 0);  // never woke while inactive
  b->SetActive(true);
  EXPECT_EQ(b->GetComponent<Blinker>()->awakes, 1);

  // The caller's flag wins over the template's own.
  TemplateStore::Register("Hidden", [](GameObject* parent) {
    GameObject* go = GameObject::Create("Hidden", parent);
    go->SetActive(false);
    return go;
  });
  EXPECT_TRUE(TemplateStore::Instantiate("Hidden")->activeSelf());
}

TEST_F(TemplateStoreTest, UnsafePathsNameNothing) {
  // This file really exists in the content folder but outside the template folder, so a path that
  // climbed out with ".." would have something to find.
  std::ofstream(dir / "secret.json") << R"({"name": "Secret"})";
  for (const char* path : {"../secret", "a/../../secret", "./x", "a\\b", "", "///"}) {
    EXPECT_EQ(TemplateStore::Normalize(path), "") << path;
    EXPECT_FALSE(TemplateStore::Has(path)) << path;
  }
  EXPECT_EQ(TemplateStore::Normalize("/Flags//de/"), "Flags/de");
}

TEST_F(TemplateStoreTest, JsonTemplateBuildsTheTree) {
  // Level_3 includes this template by path. The including entry replaces the name and sets the
  // position, while the component with its Period of 0.3 still comes from here.
  Write("Parts/Lamp", R"({"name": "Lamp", "components": [{"type": "Blinker", "Period": 0.3}]})");
  Write("Level_3", R"({
    "name": "Level_3", "tag": "Level", "layer": 2,
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
    "components": [{"type": "Blinker", "Period": 0.5, "Label": "exit"}],
    "children": [
      {"name": "Platform", "active": false,
       "components": [{"type": "PathMover", "Waypoints": [[0, 0, 0], [0, 0, 5]], "Duration": 2}]},
      {"template": "Parts/Lamp", "name": "LampLeft", "transform": {"position": [-1, 0, 0]}}
    ]})");
  GameObject* level = TemplateStore::Instantiate("Level_3");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->tag, "Level");
  EXPECT_EQ(level->layer, 2);
  EXPECT_EQ(level->transform().localPosition, Vec3(1, 2, 3));
  EXPECT_EQ(level->transform().localScale, Vec3(2));
  // Rotation is given in the file as Euler angles in degrees. The tolerance absorbs the rounding
  // of the conversion to a quaternion and back.
  EXPECT_NEAR(level->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(level->GetComponent<Blinker>()->Label, "exit");
  GameObject* platform = level->Find("Platform");
  ASSERT_NE(platform, nullptr);
  EXPECT_FALSE(platform->activeSelf());
  EXPECT_EQ(platform->GetComponent<PathMover>()->Waypoints.size(), 2u);
  GameObject* lamp = level->Find("LampLeft");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->transform().localPosition, Vec3(-1, 0, 0));
  EXPECT_FLOAT_EQ(lamp->GetComponent<Blinker>()->Period, 0.3f);
  EXPECT_EQ(lamp->GetComponent<Blinker>()->awakes, 1);
  EXPECT_TRUE(Log::Errors().empty());
}

// Each case pairs a faulty file with a piece of the message it must produce. For faults inside a
// tree the message also gives the place, such as components[0] or children[0].
TEST_F(TemplateStoreTest, BadFilesAreReportedOnceWithTheirNameAndCountAsMissing) {
  struct Case {
    const char* name;
    const char* text;
    const char* fault;
  } cases[] = {
      {"Broken", R"({"name": "X", )", "not valid JSON"},
      {"NotObject", R"([1, 2])", "must be an object"},
      {"BadField", R"({"nmae": "X"})", "unknown field \"nmae\""},
      {"BadType", R"({"components": [{"type": "Teleporter"}]})", "components[0]: unknown component type \"Teleporter\""},
      {"BadChild", R"({"children": [{"transform": {"position": [1, 2]}}]})", "children[0]: transform \"position\""},
      {"BadLayer", R"({"layer": 40})", "\"layer\" must be a whole number"},
      {"Empty", "", "not valid JSON"},
  };
  for (const auto& c : cases) {
    Write(c.name, c.text);
    // Cleared for each case so that the count below covers this file alone. Has and Instantiate
    // both meet the fault, yet together they must leave exactly one line.
    Log::ClearErrors();
    EXPECT_FALSE(TemplateStore::Has(c.name)) << c.name;
    EXPECT_EQ(TemplateStore::Instantiate(c.name), nullptr) << c.name;
    ASSERT_EQ(Log::Errors().size(), 1u) << c.name;
    const std::string& line = Log::Errors()[0];
    EXPECT_NE(line.find(std::string(c.name) + ".json"), std::string::npos) << line;
    EXPECT_NE(line.find(c.fault), std::string::npos) << line;
  }
}

// The fault sits in a component's field, two levels down, and one bad field makes the whole
// template fail rather than yield a partial tree. The second Instantiate and the later Has must
// not add another report.
TEST_F(TemplateStoreTest, ComponentFieldErrorsAreReportedOnceAtBuild) {
  Write("Sign", R"({"name": "Sign", "children": [{"name": "Light",
                    "components": [{"type": "Blinker", "Period": "fast"}]}]})");
  const std::size_t roots = engine.Roots().size();
  EXPECT_EQ(TemplateStore::Instantiate("Sign"), nullptr);
  EXPECT_EQ(TemplateStore::Instantiate("Sign"), nullptr);
  EXPECT_FALSE(TemplateStore::Has("Sign"));
  EXPECT_EQ(ErrorsMentioning("Sign.json"), 1u);
  EXPECT_EQ(ErrorsMentioning("children[0].components[0] (Blinker): field \"Period\" must be a number"), 1u);
  // The failed build's parts have until the end of this frame to disappear, so the roots are
  // counted only afterwards.
  engine.Frame();
  EXPECT_LE(engine.Roots().size(), roots + 1);  // at most the staging object; the parts are gone
  for (auto& r : engine.Roots()) EXPECT_EQ(r->ChildCount(), 0u) << r->name;
}

// Building Loop needs Loop again, which would never end unless the store noticed the cycle. The
// outermost call returns null, and the nested levels add no reports of their own.
TEST_F(TemplateStoreTest, TemplatesIncludingThemselvesStop) {
  Write("Loop", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  EXPECT_EQ(TemplateStore::Instantiate("Loop"), nullptr);
  EXPECT_EQ(ErrorsMentioning("Loop.json"), 1u);
  EXPECT_EQ(ErrorsMentioning("include each other"), 1u);
}

TEST_F(TemplateStoreTest, CodeTemplatesComeBeforeFilesAndCacheClears) {
  Write("Gate", R"({"name": "FromFile"})");
  EXPECT_EQ(TemplateStore::Instantiate("Gate")->name, "FromFile");
  TemplateStore::Register("Gate", [](GameObject* p) { return GameObject::Create("FromCode", p); });
  EXPECT_EQ(TemplateStore::Instantiate("Gate")->name, "FromCode");
  // With the code template gone, the path falls back to the file. Its content was cached by the
  // first Instantiate, so the edit written next stays unseen until ClearCache forces a new read.
  TemplateStore::Unregister("Gate");
  Write("Gate", R"({"name": "Edited"})");
  EXPECT_EQ(TemplateStore::Instantiate("Gate")->name, "FromFile");  // read once
  TemplateStore::ClearCache();
  EXPECT_EQ(TemplateStore::Instantiate("Gate")->name, "Edited");
}
