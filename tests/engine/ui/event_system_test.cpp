#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

using EventSystemTest = UiTest;

std::string NameAt(EventSystem& es, Vec2 canvasPoint) {
  GameObject* hit = es.Raycast(canvasPoint);  // the test canvas has a scale of 1
  return hit ? hit->name : "";
}

TEST_F(EventSystemTest, TopmostTargetWinsByCanvasOrderThenHierarchy) {
  Box("Back", Root(), {500, 500}, {400, 400});
  Image& front = Box("Front", Root(), {600, 500}, {400, 400});
  Box("Child", &front.gameObject(), {50, 50}, {100, 100});  // inside Back and Front, child of Front
  Canvas& overlay = CreateCanvas("Overlay", 5);
  Box("Cover", &overlay.gameObject(), {300, 300}, {100, 100});
  Canvas& under = CreateCanvas("Under", -1);  // created later but sorted below
  Box("Hidden", &under.gameObject(), {500, 500}, {2000, 2000});
  LayoutRebuilder::LayoutAll();

  const std::pair<Vec2, const char*> cases[] = {
      {{350, 500}, "Back"},    // only Back
      {{500, 500}, "Front"},   // later sibling on top
      {{425, 325}, "Child"},   // child drawn over its parent
      {{300, 300}, "Cover"},   // higher canvas sort order
      {{1500, 900}, "Hidden"}, // nothing else there
  };
  for (auto& [p, name] : cases) EXPECT_EQ(NameAt(events, p), name) << p.x << "," << p.y;

  front.raycastTarget = false;
  EXPECT_EQ(NameAt(events, {500, 500}), "Back");
  EXPECT_EQ(NameAt(events, {425, 325}), "Child");
  front.gameObject().SetActive(false);
  EXPECT_EQ(NameAt(events, {425, 325}), "Back");
  overlay.SetEnabled(false);
  EXPECT_EQ(NameAt(events, {300, 300}), "Back");
}

TEST_F(EventSystemTest, CanvasGroupsAndMasksDecideWhatPointersReach) {
  Button& button = CreateButton("Button", Root(), "Go");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  RectTransform& popup = CreateUiNode("Popup", Root());
  popup.Stretch();
  auto* dimmer = popup.gameObject().AddComponent<Image>();
  auto* group = popup.gameObject().AddComponent<CanvasGroup>();
  const Vec2 centre(960, 540);

  Tap(centre);
  EXPECT_EQ(clicks, 0);  // the popup's dimmer covers the button
  group->blocksRaycasts = false;
  Tap(centre);
  EXPECT_EQ(clicks, 1);

  // A group above the button that is not interactable disables it (and greys its graphic).
  popup.gameObject().SetActive(false);
  auto* buttonGroup = button.gameObject().AddComponent<CanvasGroup>();
  buttonGroup->interactable = false;
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.CurrentState(), Selectable::SelectionState::Disabled);
  buttonGroup->interactable = true;
  Tap(centre);
  EXPECT_EQ(clicks, 2);

  // A mask clips hit-testing to its rectangle.
  (void)dimmer;
  RectTransform& window = CreateUiNode("Window", Root());
  window.sizeDelta = {200, 200};
  window.gameObject().AddComponent<RectMask>();
  Image& big = Box("Big", &window.gameObject(), {100, 100}, {1000, 1000});
  LayoutRebuilder::LayoutAll();
  EXPECT_EQ(NameAt(events, centre), "Big");
  EXPECT_EQ(NameAt(events, centre + Vec2(300, 0)), "");
  (void)big;
}

TEST_F(EventSystemTest, ClickNeedsReleaseOverTheSameObject) {
  Image& a = Box("A", Root(), {300, 300}, {200, 200});
  Box("B", Root(), {700, 300}, {200, 200});
  auto* rec = a.gameObject().AddComponent<EventRecorder>();
  Tap({300, 300});
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down:0", "up:0", "click"}));
  rec->events.clear();
  Down({300, 300});
  Move({700, 300});  // a drag, released elsewhere: no click
  Up({700, 300});
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down:0", "begin", "drag", "up:0", "end"}));
  EXPECT_EQ(rec->lastPosition, Vec2(700, 300));  // screen pixels, y up
}

TEST_F(EventSystemTest, DraggingAScrollViewReleasesTheButtonUnderTheFinger) {
  ScrollRect& scroll = CreateScrollView("Scroll", Root(), true, false);
  RequireRect(scroll.gameObject()).sizeDelta = {800, 300};
  scroll.inertia = false;
  RectTransform& content = *scroll.content.Get();
  content.sizeDelta.x = 2000;
  Button& slot = CreateButton("Slot", &content.gameObject());
  RectTransform& slotRect = RequireRect(slot.gameObject());
  slotRect.SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.5f));
  slotRect.anchoredPosition = {200, 0};
  int clicks = 0;
  slot.onClick.AddListener([&] { ++clicks; });
  LayoutRebuilder::LayoutAll();
  const Vec2 p = CentreOf(slotRect);

  // Below the drag threshold it is still a tap.
  Down(p);
  EXPECT_TRUE(slot.IsPressed());
  Move(p + Vec2(-6, 0));
  Up(p + Vec2(-6, 0));
  EXPECT_EQ(clicks, 1);

  // Past it the scroll view takes over: the button is released without a click.
  Down(p);
  Move(p + Vec2(-40, 0));
  EXPECT_FALSE(slot.IsPressed());
  EXPECT_TRUE(scroll.IsDragging());
  Move(p + Vec2(-240, 0));
  Up(p + Vec2(-240, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(content.anchoredPosition.x, -200, 1e-3);  // follows the finger from where the drag began
}

TEST_F(EventSystemTest, TwoFingersHoldAPedalAndDragASliderIndependently) {
  Image& pedal = Box("Gas", Root(), {1700, 200}, {200, 300});
  auto* rec = pedal.gameObject().AddComponent<EventRecorder>();
  Slider& lever = CreateSlider("Lever", Root());
  RectTransform& leverRect = RequireRect(lever.gameObject());
  leverRect.anchoredPosition = {-560, 0};  // centre (400, 540), track 360 wide from x = 220
  lever.maxValue = 100;
  std::vector<float> changes;
  lever.onValueChanged.AddListener([&](float v) { changes.push_back(v); });

  Down({1700, 200}, 1);
  Down({220 + 36, 540}, 2);  // 10 % along the track
  EXPECT_NEAR(lever.value(), 10, 1e-3);
  Move({220 + 180, 540}, 2);
  Move({220 + 324, 545}, 2);
  EXPECT_NEAR(lever.value(), 90, 1e-3);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down:1"}));  // the pedal is still held
  Up({220 + 324, 545}, 2);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down:1"}));
  Up({1700, 200}, 1);
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down:1", "up:1", "click"}));
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(events.Pointer(1), nullptr);  // lifted fingers are forgotten
}

struct UnclaimedCollector : Component {
  std::vector<PointerEvent> seen;
  void Update() override {
    auto& q = Engine::Get().input().UnclaimedPointers();
    seen.insert(seen.end(), q.begin(), q.end());
  }
};

TEST_F(EventSystemTest, PointersTheUiDoesNotTakeGoToTheGame) {
  Box("Panel", Root(), {300, 300}, {200, 200});
  auto* game = GameObject::Create("Camera")->AddComponent<UnclaimedCollector>();
  // A finger that lands on the panel belongs to the UI for its whole press, even off it.
  Down({300, 300}, 1);
  Move({900, 300}, 1);
  Up({900, 300}, 1);
  EXPECT_TRUE(game->seen.empty());
  // One that lands on empty space belongs to the game, even when it slides over the panel.
  Down({900, 300}, 2);
  EXPECT_FALSE(events.IsPointerOverUI(2));
  Move({300, 300}, 2);
  EXPECT_TRUE(events.IsPointerOverUI(2));
  Up({300, 300}, 2);
  ASSERT_EQ(game->seen.size(), 3u);
  EXPECT_EQ(game->seen[0].action, PointerEvent::Action::Down);
  EXPECT_EQ(game->seen[2].action, PointerEvent::Action::Up);
  EXPECT_FALSE(events.IsPointerOverUI(2));
  // A hovering mouse is the game's off the UI and the UI's over it.
  Move({900, 300}, 0);
  Move({300, 300}, 0);
  EXPECT_EQ(game->seen.size(), 4u);
  EXPECT_TRUE(events.IsPointerOverUI(0));
}

TEST_F(EventSystemTest, RotatedAndScaledButtonsAreHitWhereTheyAreDrawn) {
  Button& b = CreateButton("Wheel", Root());
  RectTransform& rt = RequireRect(b.gameObject());
  rt.sizeDelta = {400, 40};
  rt.transform().SetLocalEulerAngles({0, 0, 45});
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  const Vec2 c(960, 540);
  Tap(c + Vec2(100, 100));  // on the diagonal bar
  EXPECT_EQ(clicks, 1);
  Tap(c + Vec2(100, -100));  // inside the bounding box, off the bar
  EXPECT_EQ(clicks, 1);
  rt.transform().SetLocalEulerAngles({0, 0, 0});
  rt.transform().localScale = {1, 5, 1};  // 200 tall now
  Tap(c + Vec2(0, 90));
  EXPECT_EQ(clicks, 2);
  Tap(c + Vec2(0, 110));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AnObjectHiddenDuringItsPressGetsNoLaterEvents) {
  Image& a = Box("A", Root(), {300, 300}, {200, 200});
  auto* rec = a.gameObject().AddComponent<EventRecorder>();
  Down({300, 300});
  a.gameObject().SetActive(false);
  Up({300, 300});
  EXPECT_EQ(rec->events, (std::vector<std::string>{"down:0"}));
  GameObject::Destroy(&a.gameObject());
  engine.Frame();
  Tap({300, 300});  // nothing left to hit; no stale handle is used
  EXPECT_EQ(events.Raycast({300, 300}), nullptr);
}

}  // namespace
}  // namespace engine::ui::testing
