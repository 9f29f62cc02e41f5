/*
 * Checks the popup classes against a real engine, without loading a scene. The fixture builds a
 * canvas holding the shared PopupUI and a bare test dialog, then runs one frame. Some tests press
 * the buttons of PopupUI and watch which stored actions run. Others drive the dialog's PopupBase
 * and step frames by hand, reading the panel's position or scale between them. Those checks depend
 * on frame counts, so a changed tween time or frame step means new counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/ui/popup_automation.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_ui.hpp"

using engine::Vec3;

namespace {
struct PopupTest : ::testing::Test {
  engine::Engine engine;
  engine::ui::EventSystem events;
  engine::GameObject* canvas = nullptr;

  // Both popups are built between BeginBuild and EndBuild, on a canvas that must exist first. The
  // single frame afterwards means each test starts with the popups past their first update.
  void SetUp() override {
    engine.input().ScreenSize = engine::Vec2(1920, 1080);
    engine.BeginBuild();
    canvas = &engine::ui::CreateCanvas("Canvas").gameObject();
    PopupUI::Create(canvas);
    layout = PopupLayout::Build("PopupTestDialog", canvas, engine::Vec2(800, 500), "TEST");
    engine.EndBuild();
    engine.Frame();
  }
  PopupBase& Base() { return *layout.Base; }
  // Shown and Hidden are not opposites: if only the dimmer or only the panel is active, both
  // return false, so a half-closed popup fails either check.
  bool Shown() { return layout.Fade->activeSelf() && layout.Panel->activeSelf(); }
  bool Hidden() { return !layout.Fade->activeSelf() && !layout.Panel->activeSelf(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  PopupLayout layout;
};
}  // namespace

TEST_F(PopupTest, ClosingForgetsBothActionsAndAShowWithoutActionsKeepsThem) {
  PopupUI& popup = *PopupUI::Instance();
  std::vector<std::string> ran;
  popup.Show("A", "first", [&] { ran.push_back("yes1"); }, [&] { ran.push_back("no1"); });
  // Leaving by exit runs neither action, yet it must drop both, otherwise the no click below would
  // still find no1.
  popup.OnClickExit();
  // The next dialog gives only a yes action: its no button must not run the old one.
  popup.Show("B", "second", [&] { ran.push_back("yes2"); });
  popup.OnClickNo();
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(popup.PopupBase->IsShown());

  // Two shows in a row: the second, without actions, keeps the first one's.
  popup.Show("C", "third", [&] { ran.push_back("yes3"); }, [&] { ran.push_back("no3"); });
  PopupUI* again = popup.Show("D", "fourth");
  EXPECT_EQ(again, &popup);
  EXPECT_EQ(popup.TxtTitle->text, "D");
  EXPECT_EQ(popup.TxtMessage->text, "fourth");
  popup.OnClickYes();
  EXPECT_EQ(ran, std::vector<std::string>{"yes3"});
  popup.Show("E", "fifth");
  popup.OnClickYes();  // cleared by the close after yes3
  EXPECT_EQ(ran, std::vector<std::string>{"yes3"});
}

TEST_F(PopupTest, ShowBringsBothButtonsBackAndHideYesHidesOne) {
  PopupUI& popup = *PopupUI::Instance();
  // Show returns the popup itself, so HideNo can be chained. It lasts for this showing only, and
  // the next Show activates the button again.
  popup.Show("Congrats", "Received reward success.")->HideNo();
  EXPECT_TRUE(popup.ButtonYes->activeSelf());
  EXPECT_FALSE(popup.ButtonNo->activeSelf());
  popup.Hide();
  popup.Show("Notice", "Are you sure delete favorite level?");
  EXPECT_TRUE(popup.ButtonNo->activeSelf());
}

TEST_F(PopupTest, StaticPopupChangesInTheSameFrame) {
  Base().TweenType = CarEnum::PopupTweenType::Static;
  Base().Show();
  // No frame runs between the call and the check, so a tween of even one frame would fail here.
  EXPECT_TRUE(Shown());
  Base().Hide();
  EXPECT_TRUE(Hidden());
}

TEST_F(PopupTest, PositionPopupHiddenMidShowSlidesBackFromWhereItIs) {
  Base().TweenType = CarEnum::PopupTweenType::Position;
  Base().Time = 0.5f;
  Base().Curve = engine::AnimationCurve::Linear();
  Base().Stats = {Vec3(0, -1000, 0), Vec3(0)};
  Base().Show();
  EXPECT_TRUE(Shown());
  EXPECT_FLOAT_EQ(layout.Panel->transform().localPosition.y, -1000);
  // A linear move from -1000 to 0 in 0.5 s takes about 30 frames, so 15 frames end near -500. The
  // wide window tolerates a frame or two of difference.
  Frames(15);  // about halfway
  const float mid = layout.Panel->transform().localPosition.y;
  EXPECT_GT(mid, -700);
  EXPECT_LT(mid, -300);
  Base().Hide();
  engine.Frame();
  const float after = layout.Panel->transform().localPosition.y;
  EXPECT_LT(after, mid);        // turned back, no jump to the shown place first
  EXPECT_GT(after, mid - 100);  // and no jump to the hidden place either
  EXPECT_TRUE(Shown());         // the dimmer stays up while it slides
  // Together with the frame above this makes 32, just over the 0.5 s a whole slide lasts.
  Frames(31);
  EXPECT_TRUE(Hidden());
  EXPECT_NEAR(layout.Panel->transform().localPosition.y, -1000, 1e-3);
}

TEST_F(PopupTest, ShowDuringAHideStaysShownAndExitIsInstant) {
  Base().Show();
  Frames(20);
  EXPECT_NEAR(layout.Panel->transform().localScale.x, 1.0f, 1e-4);
  Base().Hide();
  Frames(5);
  Base().Show();  // the hide's end must not hide the popup shown again
  // Showing again restarts the scale at 0.6 at once. The 40 frames that follow outlast the
  // interrupted hide, so a leftover end callback would have fired by then.
  EXPECT_NEAR(layout.Panel->transform().localScale.x, 0.6f, 1e-4);
  Frames(40);
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(layout.Panel->transform().localScale.x, 1.0f, 1e-4);
  Base().Exit();
  EXPECT_TRUE(Hidden());
}

TEST_F(PopupTest, PopupsAnimateWhileTheGameIsPaused) {
  // With a time scale of 0 scaled time stands still, so the tween must run on unscaled time to
  // finish.
  engine.time().SetTimeScale(0);
  Base().Show();
  Frames(30);
  EXPECT_NEAR(layout.Panel->transform().localScale.x, 1.0f, 1e-4);
  Base().Hide();
  Frames(30);
  EXPECT_TRUE(Hidden());
}

TEST_F(PopupTest, VisiblePathListsShownPopups) {
  RegisterPopupAutomation();
  EXPECT_EQ(engine::Automation::Read("ui.visible"), engine::Json::array());
  PopupUI::Instance()->Show("T", "M");
  Base().Show();
  // The comparison includes the order of the names. The extra parentheses stop the macro from
  // splitting its arguments at the comma inside the braces.
  EXPECT_EQ(engine::Automation::Read("ui.visible"), (engine::Json{"PopupUI", "PopupTestDialog"}));
  PopupUI::Instance()->Hide();
  EXPECT_EQ(engine::Automation::Read("ui.visible"), (engine::Json{"PopupTestDialog"}));
}
