#include <gtest/gtest.h>

#include <map>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_navigator.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

/// A canvas of buttons placed in canvas units; keys are pressed and released over two frames.
struct NavigatorTest : UiTest {
  std::map<std::string, int> clicks;

  UiNavigator& Nav() { return events.navigator(); }

  Button& Btn(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size = {200, 100}) {
    Image& img = Box(name, parent, centre, size);
    auto* b = img.gameObject().AddComponent<Button>();
    b->onClick.AddListener([this, name] { ++clicks[name]; });
    return *b;
  }
  /// A full-screen popup: a dimmer over everything and a panel node for its buttons.
  GameObject* Popup(const std::string& name, float dimmerAlpha = 0.6f) {
    Image& dim = CreateImage(name, Root(), "", Vec4(0, 0, 0, dimmerAlpha));
    dim.rectTransform().Stretch();
    return &dim.gameObject();
  }
  void Key(const std::string& key) {
    engine.input().PushKey(key, true);
    engine.Frame();
    engine.input().PushKey(key, false);
    engine.Frame();
  }
  std::string Focus() {
    GameObject* f = Nav().Focused();
    return f ? f->name : "";
  }
  void FocusOn(const std::string& path) { Nav().SetFocus(engine.Find(path)->GetComponent<Selectable>()); }
};

TEST_F(NavigatorTest, EachDirectionPicksTheNearestWidgetAheadPreferringOneInLine) {
  //   A      B      C
  //                         F
  //   D      E
  Btn("A", Root(), {300, 800});
  Btn("B", Root(), {700, 800});
  Btn("C", Root(), {1100, 800});
  Btn("D", Root(), {300, 400});
  Btn("E", Root(), {700, 400});
  Btn("F", Root(), {1600, 600});
  Btn("G", Root(), {760, 150});  // below E, a little to the right
  Btn("H", Root(), {1250, 150}); // nearer to E's right edge than G is, yet off to the side
  const struct {
    const char* from;
    const char* key;
    const char* to;
  } cases[] = {
      {"A", "PadRight", "B"}, {"A", "PadDown", "D"}, {"A", "PadUp", "A"},   {"A", "PadLeft", "A"},
      {"B", "PadRight", "C"}, {"C", "PadRight", "F"}, {"E", "PadUp", "B"},  {"D", "PadRight", "E"},
      {"E", "PadDown", "G"},  {"F", "PadLeft", "C"},  {"B", "Down", "E"},   {"E", "Left", "D"},
  };
  for (const auto& c : cases) {
    FocusOn(std::string("Canvas/") + c.from);
    Key(c.key);
    EXPECT_EQ(Focus(), c.to) << c.from << " " << c.key;
  }
}

TEST_F(NavigatorTest, FocusSkipsWhatAPointerCouldNotOperate) {
  Btn("A", Root(), {200, 540}).navigation.isDefault = true;
  Btn("Hidden", Root(), {450, 540}).gameObject().SetActive(false);
  Btn("Disabled", Root(), {700, 540}).interactable = false;
  Btn("Faded", Root(), {950, 540}).gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  Btn("Opted", Root(), {1200, 540}).navigation.enabled = false;
  Btn("NoTarget", Root(), {1450, 540}).GetComponent<Image>()->raycastTarget = false;
  GameObject* locked = &CreateUiNode("Locked", Root()).gameObject();
  locked->AddComponent<CanvasGroup>()->interactable = false;
  RequireRect(*locked).Stretch();
  Btn("InLocked", locked, {1575, 540}, {40, 100});
  Btn("Z", Root(), {1700, 540});
  EXPECT_EQ(Focus(), "A");
  Key("PadRight");
  EXPECT_EQ(Focus(), "Z");

  engine.Find("Canvas/Hidden", true)->SetActive(true);
  Key("PadLeft");
  EXPECT_EQ(Focus(), "Hidden");
  // The focused widget going away hands focus on rather than leaving it nowhere.
  engine.Find("Canvas/Hidden")->GetComponent<Button>()->interactable = false;
  EXPECT_EQ(Focus(), "Z");
}

TEST_F(NavigatorTest, APopupConfinesFocusAndGivesItBackWhenItCloses) {
  // A transparent full-screen catcher (a drag surface) is no popup: the buttons over it stay reachable.
  CreateImage("Catcher", Root(), "", Vec4(0)).rectTransform().Stretch();
  Btn("Play", Root(), {1400, 200}).navigation.isDefault = true;
  Btn("Other", Root(), {400, 200});
  Key("PadLeft");
  ASSERT_EQ(Focus(), "Other");

  GameObject* popup = Popup("Popup");
  Btn("Yes", popup, {760, 540});
  Btn("No", popup, {1160, 540});
  Button& close = Btn("Close", popup, {1400, 800}, {80, 80});
  close.navigation.isCancel = true;
  close.onClick.AddListener([popup] { popup->SetActive(false); });
  EXPECT_EQ(Focus(), "Yes");  // the first widget that is not the way back
  for (const char* key : {"PadDown", "PadLeft"}) {
    Key(key);
    EXPECT_EQ(Focus(), "Yes") << key;  // Play and Other are under the dimmer
  }
  Key("PadRight");
  EXPECT_EQ(Focus(), "No");

  Key("PadB");
  EXPECT_EQ(clicks["Close"], 1);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(Focus(), "Other");
  EXPECT_FALSE(Nav().CancelUnclaimed());
  // No way back on screen: the press is left to the screen's own back action, for that frame.
  engine.input().PushKey("PadB", true);
  engine.Frame();
  EXPECT_TRUE(Nav().CancelUnclaimed());
  engine.input().PushKey("PadB", false);
  engine.Frame();
  EXPECT_FALSE(Nav().CancelUnclaimed());

  // Showing the popup again returns to where its focus was.
  popup->SetActive(true);
  EXPECT_EQ(Focus(), "No");
}

TEST_F(NavigatorTest, SubmitPressesAndReleasesAsAFingerWould) {
  Button& go = Btn("Go", Root(), {960, 540});
  auto* recorder = go.gameObject().AddComponent<EventRecorder>();
  Slider& slider = CreateSlider("Volume", Root());
  slider.maxValue = 1;
  slider.SetValue(0.5f);
  RequireRect(slider.gameObject()).anchoredPosition = Vec2(0, -300);
  ASSERT_EQ(Focus(), "Go");

  engine.input().PushKey("PadA", true);
  engine.Frame();
  EXPECT_TRUE(go.IsPressed());
  EXPECT_EQ(clicks["Go"], 0);
  engine.input().PushKey("PadA", false);
  engine.Frame();
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"down:-1", "up:-1", "click"}));
  EXPECT_EQ(clicks["Go"], 1);
  Key("Return");
  Key("Space");
  EXPECT_EQ(clicks["Go"], 3);

  // A focused slider takes left and right as steps and ignores presses.
  Key("PadDown");
  ASSERT_EQ(Focus(), "Volume");
  Key("PadRight");
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);
  Key("PadA");
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);
  Key("PadUp");
  EXPECT_EQ(Focus(), "Go");
}

TEST_F(NavigatorTest, ADelayedDefaultTakesOverOnlyFromTheNavigatorsOwnPick) {
  GameObject* popup = Popup("Popup");
  Btn("Video", popup, {960, 700});
  Btn("Star", popup, {1400, 700});
  Button& next = Btn("Next", popup, {960, 300});
  next.navigation.isDefault = true;
  next.gameObject().SetActive(false);
  EXPECT_EQ(Focus(), "Video");
  next.gameObject().SetActive(true);
  EXPECT_EQ(Focus(), "Next");

  next.gameObject().SetActive(false);
  EXPECT_EQ(Focus(), "Video");
  Key("PadRight");
  next.gameObject().SetActive(true);
  EXPECT_EQ(Focus(), "Star");  // the player's own choice stays
}

TEST_F(NavigatorTest, DuringGameplayOnlyACoveringPopupTakesThePad) {
  Btn("Hud", Root(), {400, 540});
  Btn("Zoom", Root(), {800, 540});
  Nav().GameplayOwnsInput = [] { return true; };
  EXPECT_FALSE(Nav().Engaged());
  Key("PadRight");
  Key("PadA");
  Key("PadB");
  EXPECT_EQ(Focus(), "");
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(Nav().CancelUnclaimed());

  GameObject* pause = Popup("Pause");
  Btn("Resume", pause, {960, 540}).navigation.isCancel = true;
  EXPECT_TRUE(Nav().Engaged());
  Key("PadB");
  EXPECT_EQ(clicks["Resume"], 1);
  EXPECT_EQ(clicks.count("Hud"), 0u);
}

TEST_F(NavigatorTest, AHeldDirectionRepeatsAfterADelayInRealTime) {
  for (int i = 0; i < 8; ++i) Btn("B" + std::to_string(i), Root(), {150.0f + 220.0f * i, 540});
  Nav().repeatDelay = 0.5;
  Nav().repeatInterval = 0.25;
  engine.time().SetTimeScale(0);  // a paused game still navigates
  ASSERT_EQ(Focus(), "B0");
  engine.input().SetAxis("PadLeftX", 0.9f);
  engine.Frame();
  EXPECT_EQ(Focus(), "B1");
  engine.RunSeconds(0.45);
  EXPECT_EQ(Focus(), "B1");
  engine.RunSeconds(0.1);
  EXPECT_EQ(Focus(), "B2");
  engine.RunSeconds(0.5);
  EXPECT_EQ(Focus(), "B4");
  // Easing off a little keeps the push; letting go ends it.
  engine.input().SetAxis("PadLeftX", 0.4f);
  engine.RunSeconds(0.25);
  EXPECT_EQ(Focus(), "B5");
  engine.input().SetAxis("PadLeftX", 0.0f);
  engine.RunSeconds(1);
  EXPECT_EQ(Focus(), "B5");
}

TEST_F(NavigatorTest, FocusScrollsIntoViewAndFollowsThePointer) {
  ScrollRect& scroll = CreateScrollView("List", Root(), true, false);
  RectTransform& sr = RequireRect(scroll.gameObject());
  sr.anchorMin = sr.anchorMax = Vec2(0);
  sr.anchoredPosition = Vec2(960, 540);
  sr.sizeDelta = Vec2(660, 200);
  RectTransform& content = *scroll.content.Get();
  content.sizeDelta = Vec2(12 * 220.0f, 0);
  for (int i = 0; i < 12; ++i) {
    Image& item = Box("Item" + std::to_string(i), &content.gameObject(), {110.0f + 220.0f * i, -100}, {200, 180});
    RectTransform& rt = item.rectTransform();
    rt.anchorMin = rt.anchorMax = Vec2(0, 1);
    item.gameObject().AddComponent<Button>();
  }
  Btn("Below", Root(), {960, 200});
  ASSERT_EQ(Focus(), "Item0");
  for (int i = 0; i < 6; ++i) Key("PadRight");
  EXPECT_EQ(Focus(), "Item6");
  LayoutRebuilder::LayoutAll();
  RectTransform& view = *scroll.viewport.Get();
  EXPECT_TRUE(view.ContainsScreenPoint(RequireRect(*engine.Find("Canvas/List/Viewport/Content/Item6")).ScreenCenter()));
  EXPECT_TRUE(Nav().HighlightVisible());
  ASSERT_TRUE(Nav().HighlightRing(DrawList::Collect()).has_value());

  // A tap hides the highlight and moves focus to what it pressed.
  Tap(CentreOf("Canvas/Below"));
  EXPECT_FALSE(Nav().HighlightVisible());
  EXPECT_FALSE(Nav().HighlightRing(DrawList::Collect()).has_value());
  EXPECT_EQ(Focus(), "Below");
  Key("PadUp");
  EXPECT_TRUE(Nav().HighlightVisible());
  EXPECT_EQ(Focus(), "Item5");  // straight above: items already in view were not scrolled to the middle
}

}  // namespace
}  // namespace engine::ui::testing
