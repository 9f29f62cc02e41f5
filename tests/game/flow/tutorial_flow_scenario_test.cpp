#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "game/app/scenario_fixture.hpp"

// A new player's first level played by following the tutorial arrow alone: every step taken is the
// control the arrow points at, read from the interface, first by pointer, then by keyboard.
namespace {
// Runs single steps on the booted game as a scenario does, so each one can follow what the last showed.
struct StepContext : engine::ScenarioContext {
  void Frame() override { engine::Engine::Get().Frame(1.0 / 60.0); }
  bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) override {
    const double end = engine::Engine::Get().time().RealSeconds() + timeoutSeconds;
    while (!predicate()) {
      if (engine::Engine::Get().time().RealSeconds() >= end) return false;
      Frame();
    }
    return true;
  }
  const engine::Json& CurrentStep() const override { return step; }
  engine::Json step;
};

struct TutorialFlowScenarioTest : ScenarioFixture {
  /// Runs one scenario step, e.g. {"click":"..."}; false (with the reason logged) when it failed.
  bool Step(const std::string& text) {
    StepContext ctx;
    ctx.step = engine::Json::parse(text);
    const engine::StepOutcome outcome =
        engine::Automation::RunStep(ctx.step.begin().key(), ctx.step.begin().value(), ctx);
    EXPECT_TRUE(outcome.Ok) << text << ": " << outcome.Error;
    return outcome.Ok;
  }
  engine::Json Read(const std::string& path) { return engine::Automation::Read(path).value_or(engine::Json()); }
  bool Won() { return Read("ui.visible") == engine::Json::array({"PopupParkingWin"}); }
  /// The first Parking level from its intro to the win popup, each step the arrow's; `step` takes the
  /// arrow's state and returns the scenario step that uses its control.
  template <typename StepOf>
  void FollowTheArrowToTheWin(StepOf stepOf) {
    int taken = 0;
    for (int tries = 0; tries < 200 && !Won(); ++tries) {
      const engine::Json arrow = Read("tutorial.arrow");
      if (arrow["shown"].get<bool>()) {
        ASSERT_TRUE(Step(stepOf(arrow)));
        ++taken;
      }
      ASSERT_TRUE(Step(R"({"wait":0.25})"));  // the car drives on, the arrow moves or hides
    }
    EXPECT_TRUE(Won());
    // The engine button, gear D, the brake and gear P.
    EXPECT_EQ(taken, 4);
  }
};

// A first launch: ads off, the menu's hand on PLAY.
const std::string kFirstLaunch = R"([{"settings":{"ads.fill":0}},{"boot":{}},
  {"expect":{"ui.Canvas/MenuMain/BottomBar/ButtonPlay/Hand.active":true}},)";
const std::string kSlot1 = "Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1";

TEST_F(TutorialFlowScenarioTest, ANewPlayerWinsLevelOneByClickingWhatTheArrowShows) {
  const std::string menu = kFirstLaunch + R"({"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"expect":{"ui.)" + kSlot1 + R"(/HandLevelSlot.active":true}},
    {"click":")" + kSlot1 + R"("},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"wait":0.3},
    {"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":0.5},
    {"expect":{"tutorial.arrow.point":"P_ButtonEngine","tutorial.fade":true}}])";
  // The whole run from one boot: the steps after the menu follow the arrow one at a time.
  ASSERT_EQ(Run(menu.c_str()), app::ScenarioRunner::Passed) << out.str();
  FollowTheArrowToTheWin([](const engine::Json& arrow) {
    // On a touch screen the arrow says it all.
    EXPECT_EQ(arrow["prompt"], "");
    const std::string control = arrow["control"];
    // The brake is held while the lever goes to P; a tap does the rest.
    if (arrow["point"] == "P_Brake") return R"({"pointer":{"action":"down","target":")" + control + R"(","id":5}})";
    return R"({"click":")" + control + R"("})";
  });
}

TEST_F(TutorialFlowScenarioTest, ANewPlayerWinsLevelOneWithTheKeysTheHintsName) {
  // The menu, the level grid and the intro by keyboard: Return presses the highlighted button.
  const std::string menu = kFirstLaunch + R"({"key":"Return"},{"wait":0.6},{"key":"Return"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"wait":0.3},
    {"key":"Return"},{"wait":0.5},
    {"expect":{"tutorial.arrow.prompt":"Press E to start the engine"}}])";
  ASSERT_EQ(Run(menu.c_str()), app::ScenarioRunner::Passed) << out.str();
  FollowTheArrowToTheWin([](const engine::Json& arrow) {
    const std::string prompt = arrow["prompt"];
    // "Press E to ...", "Hold A to brake": the word after the verb is the key.
    const bool hold = prompt.rfind("Hold ", 0) == 0;
    EXPECT_TRUE(hold || prompt.rfind("Press ", 0) == 0) << prompt;
    const std::string key = prompt.substr(hold ? 5 : 6, prompt.find(' ', 6) - (hold ? 5 : 6));
    return hold ? R"({"key":")" + key + R"(","down":true})" : R"({"key":")" + key + R"("})";
  });
}
}  // namespace
