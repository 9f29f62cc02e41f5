/*
 * Checks the macros that guard against missing handles: a null handle makes the calling method
 * return early and logs one line with the method, the missing thing and the place. The last test
 * covers asking for an engine when none is running.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/check.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"

using namespace engine;

namespace {
struct Wiring {
  bool reachedEnd = false;
  void Connect(const GameObject* node) {
    ENGINE_REQUIRE(node, "node \"Lever\"");
    reachedEnd = true;
  }
  int Count(const GameObject* node) {
    // The last argument is what the method returns on null, so -1 tells the early exit from the
    // normal 1.
    ENGINE_REQUIRE_OR(node, "node \"Lever\"", -1);
    return 1;
  }
};

struct CheckTest : ::testing::Test {
  Engine engine;
  Wiring wiring;
  // The error list is shared by all tests in the process; left-over lines would upset the counts.
  void SetUp() override { Log::ClearErrors(); }
};
}  // namespace

TEST_F(CheckTest, APresentHandlePassesSilently) {
  GameObject* lever = GameObject::Create("Lever");
  wiring.Connect(lever);
  EXPECT_TRUE(wiring.reachedEnd);
  EXPECT_EQ(wiring.Count(lever), 1);
  EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(CheckTest, AMissingHandleReturnsWithOneLineNamingItAndWhere) {
  wiring.Connect(nullptr);
  EXPECT_FALSE(wiring.reachedEnd);
  EXPECT_EQ(wiring.Count(nullptr), -1);
  ASSERT_EQ(Log::Errors().size(), 2u);
  const std::string& line = Log::Errors()[0];
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(line.rfind("Connect: missing node \"Lever\" (", 0), 0u) << line;
  EXPECT_NE(line.find("check_test.cpp:"), std::string::npos) << "where: " << line;
  EXPECT_EQ(Log::Errors()[1].rfind("Count: missing node \"Lever\" (", 0), 0u) << Log::Errors()[1];
}

TEST_F(CheckTest, TheFileIsNamedFromItsSourceFolderNotFromTheMachinesRoot) {
  ReportMissing("HudUI on \"GameManager\"", "/any/checkout/src/game/vehicle/driving_hud.cpp", 12, "Build");
  ASSERT_EQ(Log::Errors().size(), 1u);
  EXPECT_EQ(Log::Errors()[0], "Build: missing HudUI on \"GameManager\" (src/game/vehicle/driving_hud.cpp:12)");
}

TEST(EngineGetDeathTest, WithNoEngineItAbortsNamingTheCall) {
  // Runs the child as a fresh process that goes through the test again, not as a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_FALSE(Engine::Exists());
  EXPECT_DEATH(Engine::Get(), "Engine::Get\\(\\) called with no engine running");
}
