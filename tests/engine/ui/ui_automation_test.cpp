/*
 * Drives the UI through named automation steps and reads its state back through "ui.<node
 * path>.<property>" strings. The fixture registers the UI steps, builds a popup with a
 * click-counting button and hands the steps a context through which they can advance engine
 * frames. Steps go through validation before they run, so a malformed argument and a step that
 * fails in the scene both come back as a failed outcome. The tests cover clicks, two pointers at
 * once and state reads.
 */
#include <gtest/gtest.h>

#include "engine/automation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_automation.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

struct FrameContext : ScenarioContext {
  Engine& engine;
  explicit FrameContext(Engine& e) : engine(e) {}
  void Frame() override { engine.Frame(); }
  bool RunUntil(const std::function<bool()>& p, double t) override { return engine.RunUntil(p, t); }
};

struct UiAutomationTest : UiTest {
  // Binding to `engine` here works because it is a base class member, constructed before this one.
  FrameContext ctx{engine};
  Button* next = nullptr;
  int clicks = 0;
  void SetUp() override {
    // Must come first: it creates the canvas that Root() dereferences, and it sets a window size
    // that is overridden below.
    UiTest::SetUp();
    RegisterUiAutomation();
    RectTransform& popup = CreateUiNode("PopupWin", Root());
    popup.sizeDelta = {1000, 600};
    next = &CreateButton("ButtonNext", &popup.gameObject(), "NEXT");
    next->onClick.AddListener([this] { ++clicks; });
    // A smaller window: canvas units and window pixels differ.
    engine.input().ScreenSize = {1280, 720};
  }
  StepOutcome Step(const std::string& name, const Json& arg) {
    const std::string invalid = Automation::ValidateStep(name, arg);
    if (!invalid.empty()) return StepOutcome::Failure("invalid: " + invalid);
    return Automation::RunStep(name, arg, ctx);
  }
};

TEST_F(UiAutomationTest, ClickGoesThroughTheEventPathAndExplainsFailures) {
  EXPECT_TRUE(Step("click", "Canvas/PopupWin/ButtonNext").Ok);
  EXPECT_EQ(clicks, 1);

  // The arrangements build on each other in order: hide the popup, show it again under a dimmer,
  // then hide the dimmer and disable the button. Reordering them changes which obstacle is
  // reported. The (960, 540) in the message is in canvas units; in window pixels the same point is
  // (640, 360).
  const std::pair<std::function<void()>, std::string> failures[] = {
      {[] {}, "no UI node \"Canvas/PopupWin/ButtonMissing\""},
      {[this] { engine.Find("Canvas/PopupWin")->SetActive(false); }, "is inactive (\"Canvas/PopupWin\" is hidden)"},
      {[this] {
         // The `true` argument lets Find reach the popup while it is still hidden from the
         // previous case.
         engine.Find("Canvas/PopupWin", true)->SetActive(true);
         RequireRect(CreateImage("Dimmer", Root()).gameObject()).Stretch();
       },
       "\"Canvas/Dimmer\" is on top at (960, 540)"},
      {[this] {
         engine.Find("Canvas/Dimmer")->SetActive(false);
         next->interactable = false;
       },
       "\"Canvas/PopupWin/ButtonNext\" is not interactable"},
  };
  for (auto& [arrange, message] : failures) {
    arrange();
    // rfind with position 0 is a starts-with test; only the first case aims at a node that does
    // not exist.
    const std::string path = message.rfind("no UI node", 0) == 0 ? "Canvas/PopupWin/ButtonMissing" : "Canvas/PopupWin/ButtonNext";
    const StepOutcome out = Step("click", path);
    EXPECT_FALSE(out.Ok);
    EXPECT_NE(out.Error.find(message), std::string::npos) << out.Error;
  }
  // Still the one click from the start: none of the failed steps reached the button.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Step("click", 5).Ok);
}

TEST_F(UiAutomationTest, PointerStepsDragASliderWhileAnotherFingerHolds) {
  Slider& lever = CreateSlider("Lever", Root());
  RequireRect(lever.gameObject()).anchoredPosition = {0, -300};  // track 360 units wide, centred
  lever.maxValue = 3;
  lever.wholeNumbers = true;
  auto* held = engine.Find("Canvas/PopupWin/ButtonNext")->AddComponent<EventRecorder>();

  ASSERT_TRUE(Step("pointer", Json{{"action", "down"}, {"target", "Canvas/PopupWin/ButtonNext"}, {"id", 1}}).Ok);
  // x is an offset from the target's centre in canvas units, so -180 is the left end of the
  // 360-unit track, value 0.
  ASSERT_TRUE(Step("pointer", Json{{"action", "down"}, {"target", "Canvas/Lever"}, {"x", -180}, {"id", 2}}).Ok);
  EXPECT_EQ(lever.value(), 0);
  ASSERT_TRUE(Step("pointer", Json{{"action", "drag"}, {"target", "Canvas/Lever"}, {"x", 100}, {"id", 2}, {"steps", 4}}).Ok);
  EXPECT_EQ(Automation::Read("ui.Canvas/Lever.value"), Json(2.0f));  // 280 of 360 units: 2.33 rounds to 2
  ASSERT_TRUE(Step("pointer", Json{{"action", "drag"}, {"x", 60}, {"id", 2}}).Ok);  // relative to where it is
  // Without a target the offset adds to the pointer's last place: 100 + 60 = 160, which is 340 /
  // 360 * 3 = 2.83 and rounds to 3.
  EXPECT_EQ(lever.value(), 3);  // 340 of 360 units
  ASSERT_TRUE(Step("pointer", Json{{"action", "up"}, {"id", 2}}).Ok);
  // The button has seen only its own press; the second pointer's drag neither reached it nor ended
  // its hold.
  EXPECT_EQ(held->events, std::vector<std::string>{"down:1"});
  ASSERT_TRUE(Step("pointer", Json{{"action", "up"}, {"id", 1}}).Ok);
  EXPECT_TRUE(held->Has("click"));

  EXPECT_FALSE(Step("pointer", Json{{"action", "up"}, {"id", 7}}).Ok);  // never seen, no target
  // One broken rule apiece: unknown action, press without a target, x as a string, zero steps,
  // unknown key, and an argument that is no object.
  for (const Json& bad : {Json{{"action", "press"}}, Json{{"action", "down"}}, Json{{"action", "up"}, {"x", "1"}},
                          Json{{"action", "drag"}, {"steps", 0}}, Json{{"action", "up"}, {"colour", 1}}, Json("down")})
    EXPECT_FALSE(Automation::ValidateStep("pointer", bad).empty()) << bad.dump();
}

TEST_F(UiAutomationTest, StatePathsReadNodes) {
  Slider& s = CreateSlider("Volume", Root());
  s.SetValue(0.25f);
  EXPECT_EQ(Automation::Read("ui.Canvas/PopupWin/ButtonNext.active"), Json(true));
  EXPECT_EQ(Automation::Read("ui.Canvas/PopupWin/ButtonNext.text"), Json("NEXT"));  // from its Text child
  EXPECT_EQ(Automation::Read("ui.Canvas/Volume.value"), Json(0.25f));
  // Left, bottom, width and height in canvas units, not window pixels: 800 + 320 / 2 = 960 and 492
  // + 96 / 2 = 540, the canvas centre.
  EXPECT_EQ(Automation::Read("ui.Canvas/PopupWin/ButtonNext.rect"), Json::array({800.0, 492.0, 320.0, 96.0}));
  engine.Find("Canvas/PopupWin")->SetActive(false);
  // The button's own flag was not touched; a hidden ancestor is enough to make it read as
  // inactive.
  EXPECT_EQ(Automation::Read("ui.Canvas/PopupWin/ButtonNext.active"), Json(false));
  // A node that does not exist reads as inactive rather than unreadable, while its other
  // properties, an unknown property or a path without one give no value.
  EXPECT_EQ(Automation::Read("ui.Canvas/Nothing.active"), Json(false));
  EXPECT_EQ(Automation::Read("ui.Canvas/Nothing.text"), std::nullopt);
  EXPECT_EQ(Automation::Read("ui.Canvas/Volume.colour"), std::nullopt);
  EXPECT_EQ(Automation::Read("ui.Canvas/Volume"), std::nullopt);
}

}  // namespace
}  // namespace engine::ui::testing
