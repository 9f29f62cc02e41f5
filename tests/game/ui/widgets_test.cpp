/*
 * Tests small UI components one at a time on boxes placed at known screen points. A test adds the
 * component, fills its public fields, and runs a frame before it presses or waits. It then reads
 * the resulting scale, colour, sprite, position or active flag. Waits are counted in frames at 60
 * per second, so the frame numbers follow from the durations set on the components.
 */
#include <gtest/gtest.h>

#include "engine/ui/particle_graphic.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/button_action_ui.hpp"
#include "game/ui/button_group_ui.hpp"
#include "game/ui/button_scale_ui.hpp"
#include "game/ui/kest_ui_animation.hpp"
#include "game/ui/reward_burst.hpp"
#include "game/ui/tab_button.hpp"
#include "game/ui/tab_manager.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {
struct WidgetTest : engine::ui::testing::UiTest {
  // Steps whole frames: 30 of them make half a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};
}  // namespace

TEST_F(WidgetTest, ScaleButtonShrinksWhileHeldAndComesBackNormalAfterBeingHidden) {
  Image& img = Box("Button", Root(), Vec2(500), Vec2(200));
  auto* scale = img.gameObject().AddComponent<ButtonScaleUI>();
  scale->Scale = Vec3(0.8f, 0.8f, 1);
  engine.Frame();
  Down(Vec2(500));
  EXPECT_FLOAT_EQ(img.transform().localScale.x, 0.8f);
  Up(Vec2(500));
  EXPECT_FLOAT_EQ(img.transform().localScale.x, 1.0f);
  Down(Vec2(500));
  img.gameObject().SetActive(false);  // hidden while held: the release never arrives
  img.gameObject().SetActive(true);
  // No frame runs after the node is shown again, so hiding or showing it must itself restore the
  // scale.
  EXPECT_FLOAT_EQ(img.transform().localScale.x, 1.0f);
}

TEST_F(WidgetTest, ActionButtonRunsTheLatestActionOnPress) {
  Image& img = Box("Button", Root(), Vec2(500), Vec2(200));
  auto* action = img.gameObject().AddComponent<ButtonActionUI>();
  int equip = 0, buy = 0;
  engine.Frame();
  Down(Vec2(500));  // no action yet: nothing happens
  Up(Vec2(500));
  action->OnClick([&] { ++equip; });
  Down(Vec2(500));
  EXPECT_EQ(equip, 1);  // on the press, before the release
  Up(Vec2(500));
  // A second OnClick replaces the first action: the next tap raises buy to 1 and leaves equip at
  // 1.
  action->OnClick([&] { ++buy; });
  Tap(Vec2(500));
  EXPECT_EQ(equip, 1);
  EXPECT_EQ(buy, 1);
}

TEST_F(WidgetTest, GroupButtonPaintsItsGroupOnly) {
  const Vec4 idle(0.2f, 0.2f, 0.2f, 1), lit(1, 0.5f, 0, 1);
  ButtonGroupUI* buttons[3];
  // Built while hidden, as a scene is: every member exists when the first one is enabled.
  auto& row = engine::ui::CreateUiNode("Row", Root());
  row.Stretch();
  row.gameObject().SetActive(false);
  for (int i = 0; i < 3; ++i) {
    // The boxes stand 400 apart and are 300 wide, so no tap can hit two of them.
    Image& img = Box("Tab" + std::to_string(i), &row.gameObject(), Vec2(300.0f + 400 * i, 500), Vec2(300, 100));
    buttons[i] = img.gameObject().AddComponent<ButtonGroupUI>();
    buttons[i]->GroupId = i < 2 ? 1 : 2;  // the third belongs to another group
    buttons[i]->ButtonImage = img.GetHandle<Image>();
    buttons[i]->ColorCurrent = idle;
    buttons[i]->ColorActive = lit;
  }
  row.gameObject().SetActive(true);
  engine.Frame();
  // The group holds the button itself and its one partner.
  EXPECT_EQ(buttons[0]->Group().size(), 2u);
  Tap(Vec2(300, 500));
  EXPECT_EQ(buttons[0]->ButtonImage->color, lit);
  EXPECT_EQ(buttons[1]->ButtonImage->color, idle);
  // The third button stays white: a press in group 1 does not even paint it with its idle colour.
  EXPECT_EQ(buttons[2]->ButtonImage->color, Vec4(1));
  Tap(Vec2(700, 500));
  EXPECT_EQ(buttons[0]->ButtonImage->color, idle);
  EXPECT_EQ(buttons[1]->ButtonImage->color, lit);
}

TEST_F(WidgetTest, TabsShowOnePageStartingWithTheFirst) {
  auto& holder = engine::ui::CreateUiNode("Tabs", Root());
  holder.Stretch();
  auto* manager = holder.gameObject().AddComponent<TabManager>();
  TabButton* tabs[3];
  engine::GameObject* pages[3];
  // Tab and page are paired by position: entry i of the button list belongs to entry i of the
  // content list, so both must be filled in the same order.
  for (int i = 0; i < 3; ++i) {
    Image& img = Box("Tab" + std::to_string(i), &holder.gameObject(), Vec2(300.0f + 400 * i, 900), Vec2(300, 100));
    tabs[i] = img.gameObject().AddComponent<TabButton>();
    tabs[i]->Image = img.GetHandle<Image>();
    tabs[i]->TabActiveSprite = "tab_on";
    tabs[i]->TabDeActiveSprite = "tab_off";
    pages[i] = &engine::ui::CreateUiNode("Page" + std::to_string(i), &holder.gameObject()).gameObject();
    tabs[i]->TabContent = pages[i]->GetHandle();
    manager->TabButtonList.push_back(tabs[i]->GetHandle<TabButton>());
    manager->ContentList.push_back(pages[i]->GetHandle());
  }
  engine.Frame();
  // The tab was never handed its manager; it sits under the node that carries it.
  EXPECT_EQ(tabs[2]->Manager(), manager);
  EXPECT_EQ(manager->ActiveIndex(), 0);
  EXPECT_TRUE(pages[0]->activeSelf());
  EXPECT_FALSE(pages[1]->activeSelf());
  // The third tab stands at 300 + 400 * 2 = 1100, which is index 2.
  Tap(Vec2(1100, 900));
  EXPECT_EQ(manager->ActiveIndex(), 2);
  EXPECT_FALSE(pages[0]->activeSelf());
  EXPECT_TRUE(pages[2]->activeSelf());
  // Both sprites are checked because a switch has to repaint the tab that was left as well as the
  // new one.
  EXPECT_EQ(tabs[0]->Image->sprite, "tab_off");
  EXPECT_EQ(tabs[2]->Image->sprite, "tab_on");
}

TEST_F(WidgetTest, EntranceAnimationPlaysAtStartAndOnEveryEnableWhenAsked) {
  Image& img = Box("Badge", Root(), Vec2(500), Vec2(100));
  auto* anim = img.gameObject().AddComponent<KestUIAnimation>();
  anim->MainRect = img.rectTransform().GetHandle<RectTransform>();
  anim->From = Vec3(0);
  anim->To = Vec3(1);
  anim->Time = 0.25f;
  anim->TimeDelay = 0.1f;
  anim->IsOnEnable = true;
  engine.Frame();
  EXPECT_FLOAT_EQ(img.transform().localScale.x, 0.0f);
  // With the frame above this makes 5 frames, about 0.083 seconds, still short of the 0.1 second
  // delay.
  Frames(4);  // still in the delay
  EXPECT_FLOAT_EQ(img.transform().localScale.x, 0.0f);
  // Now 35 frames have run, about 0.58 seconds, well past the 0.35 seconds of delay and animation
  // together.
  Frames(30);
  EXPECT_NEAR(img.transform().localScale.x, 1.0f, 1e-4);
  img.gameObject().SetActive(false);
  img.gameObject().SetActive(true);
  // Enabling restarts the animation at once: the scale is back at From before any frame has run.
  EXPECT_FLOAT_EQ(img.transform().localScale.x, 0.0f);
  anim->IsOnEnable = false;
  // Lets the replay started above finish first. Otherwise the final check could not tell a skipped
  // replay from an unfinished one.
  Frames(30);
  img.gameObject().SetActive(false);
  img.gameObject().SetActive(true);
  EXPECT_NEAR(img.transform().localScale.x, 1.0f, 1e-4);
}

TEST_F(WidgetTest, SlideInMovesFromTheAnchoredStartToTheLocalEnd) {
  auto& holder = engine::ui::CreateUiNode("Holder", Root());
  holder.sizeDelta = Vec2(0);  // anchored and local positions coincide
  Image& img = Box("Logo", &holder.gameObject(), Vec2(0), Vec2(100));
  // With both anchors on the parent's centre and a parent of zero size, a start given as an
  // anchored position and an end given as a local one share the same origin.
  img.rectTransform().anchorMin = img.rectTransform().anchorMax = Vec2(0.5f);
  auto* anim = img.gameObject().AddComponent<KestUIAnimation>();
  anim->MainRect = img.rectTransform().GetHandle<RectTransform>();
  anim->Type = CarEnum::KestUIAnimationType::Position;
  anim->From = Vec3(-600, 40, 0);
  anim->To = Vec3(0, 40, 0);
  anim->Time = 0.5f;
  // A straight curve makes half the time equal half the way, which the check after 15 frames
  // relies on.
  anim->Curve = engine::AnimationCurve::Linear();
  engine.Frame();
  Frames(15);
  // 15 frames are half of 0.5 seconds, so x should be -600 + 300 = -300. One frame moves it 20
  // units, so the tolerance of 25 allows for about one frame of difference.
  EXPECT_NEAR(img.rectTransform().anchoredPosition.x, -300, 25);
  EXPECT_NEAR(img.rectTransform().anchoredPosition.y, 40, 1e-3);
  Frames(30);
  EXPECT_NEAR(img.rectTransform().anchoredPosition.x, 0, 1e-3);
}

TEST_F(WidgetTest, RewardBurstAsksForAllItsPiecesEachPlayAndEndsAfterItsTime) {
  Image& host = Box("Fx", Root(), Vec2(500), Vec2(10));
  auto* burst = host.gameObject().AddComponent<RewardBurst>();
  // The second round plays the same component again, so a finished burst must be able to ask for
  // its full number once more.
  for (int round = 0; round < 2; ++round) {
    burst->Play(round == 1);
    EXPECT_TRUE(burst->IsPlaying());
    int coins = 0, pieces = 0, gold = 0;
    for (auto* g : host.gameObject().GetComponentsInChildren<engine::ui::ParticleGraphic>()) {
      // No frame has run since Play, so all the pieces must be due at once.
      const int due = g->TakeDue(0.0f);
      pieces += due;
      // Coins are recognised by their node's name and counted apart, so their colour cannot pass
      // for gold confetti.
      if (g->gameObject().name == "Coins") coins += due;
      else if (g->Look.ColorStart == UiStyle::Gold) gold += due;
    }
    EXPECT_EQ(pieces, burst->Count) << "round " << round;
    // The share of coins is a whole-number division: a Count of 40 would give 13.
    EXPECT_EQ(coins, burst->Count / 3);
    EXPECT_EQ(gold > 0, round == 1) << "only a gold reward turns confetti gold";
    // Waits 1.2 times the nominal time plus two spare frames: a Time of 1 second gives 72 + 2 = 74
    // frames.
    Frames(static_cast<int>(burst->Time * 1.2f * 60) + 2);
    EXPECT_FALSE(burst->IsPlaying());
  }
}
