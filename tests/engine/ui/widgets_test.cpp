/*
 * Exercises the UI widgets (slider, scroll view, dropdown, toggles and input field) through
 * simulated pointer, key and text input. A test builds a widget under the fixture's root, aims at
 * positions computed from its rectangles, and then checks both the widget's state and what its
 * listeners heard. ScrollTest and InputFieldTest extend the shared fixture with a ready-made
 * widget and short input helpers. Keys and text are queued on the engine's input and take effect
 * when a frame runs, so the helpers pair the two.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/toggle_group.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

using WidgetsTest = UiTest;

// Each case grabs the handle at the minimum value and drags it to a fraction of the track. The
// fraction is measured from the left or bottom end, so the reversed directions mirror it:
// RightToLeft at 0.25 gives 0.75. With a range of -10 to 10, a fraction of 0.75 gives -10 + 20 *
// 0.75 = 5.
TEST_F(WidgetsTest, SliderValueFollowsThePointerInEveryDirection) {
  struct Case {
    Slider::Direction direction;
    float min, max;
    // Rounds to the nearest whole value, not down: 0.40 * 3 = 1.2 becomes 1, and 0.55 * 3 = 1.65
    // becomes 2.
    bool whole;
    float fraction;  // along the track, from its left or bottom end
    float expected;
  };
  const Case cases[] = {
      {Slider::Direction::LeftToRight, 0, 1, false, 0.25f, 0.25f},
      {Slider::Direction::LeftToRight, -10, 10, false, 0.75f, 5},
      {Slider::Direction::RightToLeft, 0, 1, false, 0.25f, 0.75f},
      {Slider::Direction::BottomToTop, 0, 3, true, 0.40f, 1},  // a lever with four whole positions
      {Slider::Direction::BottomToTop, 0, 3, true, 0.55f, 2},
      {Slider::Direction::TopToBottom, 0, 3, true, 0.10f, 3},
      {Slider::Direction::LeftToRight, 0, 1, false, 1.50f, 1},  // past the end clamps
      {Slider::Direction::LeftToRight, 0, 1, false, -0.5f, 0},
  };
  for (const auto& c : cases) {
    Slider& s = CreateSlider("Slider", Root());
    // The handle's parent is the track: the handle's centre travels its full length, which is what
    // the fractions refer to.
    RectTransform& track = *s.handleRect.Get()->ParentRect();
    s.direction = c.direction;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.SetValue(c.min);
    const bool vertical = c.direction == Slider::Direction::BottomToTop || c.direction == Slider::Direction::TopToBottom;
    if (vertical) {
      // Vertical cases need a tall slider and a handle whose thickness lies along y. The sizes are
      // written straight to the rectangles, so the visuals are updated afterwards to suit the new
      // shape.
      RequireRect(s.gameObject()).sizeDelta = {40, 400};
      s.handleRect.Get()->sizeDelta = {0, 40};
      s.UpdateVisuals();
    }
    // The rectangles read below must already reflect the sizes and direction set above.
    LayoutRebuilder::LayoutAll();
    const Rect r = track.CanvasRect();
    // Grab the handle at its centre, then drag to the point under test.
    const Vec2 start = CentreOf(*s.handleRect.Get());
    const Vec2 at = vertical ? Vec2(r.center().x, r.y + r.height * c.fraction) : Vec2(r.x + r.width * c.fraction, r.center().y);
    Down(start, 3);
    Move(at, 3);
    EXPECT_NEAR(s.value(), c.expected, 1e-3) << static_cast<int>(c.direction) << " " << c.fraction;
    Up(at, 3);
    // The handle follows the value.
    const float n = s.normalizedValue();
    // Turns the value back into a distance from the left or bottom end. With whole numbers the
    // handle rests on the rounded value, not under the pointer: TopToBottom dropped at 0.10 has
    // value 3, so n is 1 and the handle sits at 0, the bottom end.
    const float along = c.direction == Slider::Direction::RightToLeft || c.direction == Slider::Direction::TopToBottom ? 1 - n : n;
    const Vec2 handle = CentreOf(*s.handleRect.Get());
    EXPECT_NEAR(vertical ? handle.y : handle.x, vertical ? r.y + r.height * along : r.x + r.width * along, 1e-2);
    // The next case creates another slider under the same root, so this one is removed first and
    // cannot compete for its presses.
    GameObject::Destroy(&s.gameObject());
    engine.Frame();
  }
}

TEST_F(WidgetsTest, GrabbingTheHandleDoesNotJumpAndNotifiesOnlyOnChange) {
  Slider& s = CreateSlider("Slider", Root());
  s.SetValue(0.5f);
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  LayoutRebuilder::LayoutAll();
  const Vec2 handle = CentreOf(*s.handleRect.Get());
  Down(handle + Vec2(12, 0));  // off the handle's centre, still on it
  EXPECT_FLOAT_EQ(s.value(), 0.5f);
  // Only the 36 units moved since the press count, because the grab offset of 12 is kept. Without
  // that the value would be 0.5 + 48 / 360, about 0.633.
  Move(handle + Vec2(12 + 36, 0));  // a tenth of the 360-unit track
  EXPECT_NEAR(s.value(), 0.6f, 1e-4);
  Up(handle + Vec2(48, 0));
  s.SetValue(0.6f);
  s.SetValueWithoutNotify(0.2f);
  // The one notification comes from the drag. The press left the value alone, SetValue asked for
  // the value already held, and SetValueWithoutNotify sends nothing.
  EXPECT_EQ(seen.size(), 1u);
  s.maxValue = 0.1f;  // narrowing the range clamps what value() reports
  EXPECT_FLOAT_EQ(s.value(), 0.1f);
}

// A horizontal scroll view with 2000 units of content behind an 800-unit viewport, so the
// content's x runs from 0 at the left edge to 800 - 2000 = -1200 at the right edge. Slot i has its
// centre at 100 + 200 * i within the content, that is from 100 to 1900.
struct ScrollTest : UiTest {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<RectTransform*> slots;
  void SetUp() override {
    UiTest::SetUp();
    scroll = &CreateScrollView("Levels", Root(), true, false);
    RequireRect(scroll->gameObject()).sizeDelta = {800, 300};  // viewport from x = 560 to 1360
    content = scroll->content.Get();
    content->sizeDelta.x = 2000;
    for (int i = 0; i < 10; ++i) {
      slots.push_back(&CreateUiNode("Slot" + std::to_string(i), &content->gameObject()));
      slots.back()->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.5f));
      slots.back()->anchoredPosition = {100.0f + 200.0f * i, 0};
    }
    LayoutRebuilder::LayoutAll();
  }
  // Drags horizontally from a point inside the viewport, in two moves. A negative dx pulls later
  // slots into view, and a large one may carry the pointer far outside the window.
  void DragBy(float dx) {
    Down({900, 540});
    Move({900 + dx / 2, 540});
    Move({900 + dx, 540});
    Up({900 + dx, 540});
  }
};

TEST_F(ScrollTest, DragsAreClampedToTheContent) {
  // With inertia off the release adds no glide, so the positions checked are those of the drag
  // itself.
  scroll->inertia = false;
  DragBy(300);  // towards the left edge it is already at
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  DragBy(-5000);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1200);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);  // no vertical movement
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600);
  // Slot 1 lies at 300 and half the viewport is 400, so centring it would need the content at
  // +100, beyond the limit of 0.
  scroll->CenterOn(*slots[1]);  // cannot centre so close to the start: clamps at 0
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
  // Slot 5 lies at 1100, so the content moves to 400 - 1100 = -700, within range, and the slot
  // lands on the viewport's centre at 560 + 400 = 960.
  scroll->CenterOn(*slots[5]);
  EXPECT_FLOAT_EQ(CentreOf(*slots[5]).x, 960);
}

// Nothing is called on the scroll view after a size change; running a frame is enough to restore
// the bounds. The content starts at -1200, and at a width of 1000 the furthest it may go is 800 -
// 1000 = -200.
TEST_F(ScrollTest, ShrinkingContentIsPulledBackIntoBounds) {
  scroll->SetHorizontalNormalizedPosition(1);
  content->sizeDelta.x = 1000;
  engine.Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -200);
  content->sizeDelta.x = 500;  // fits: shown from its left edge
  engine.Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
}

TEST_F(ScrollTest, InertiaGlidesAfterAFlingAndStopsAtTheBound) {
  Down({1300, 540});
  Move({1200, 540});
  Move({1100, 540});
  Up({1000, 540});
  // The glide is measured from here, so the distance covered by the drag itself does not count.
  const float released = content->anchoredPosition.x;
  engine.RunSeconds(0.2);
  EXPECT_LT(content->anchoredPosition.x, released - 50);
  engine.RunSeconds(5);
  EXPECT_GE(content->anchoredPosition.x, -1200);
  // The velocity must be exactly zero, not merely small, or the content would keep creeping and
  // the comparison with rest could fail.
  EXPECT_EQ(scroll->velocity(), Vec2(0.0f));
  const float rest = content->anchoredPosition.x;
  engine.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, rest);
}

TEST_F(ScrollTest, SlotsOutsideTheViewportCannotBeHit) {
  // The slots are plain nodes, so slot 9 gets an image to give the raycast something to find.
  CreateImage("Hit", &slots[9]->gameObject()).rectTransform().sizeDelta = {150, 150};
  LayoutRebuilder::LayoutAll();
  const Vec2 p = CentreOf(*slots[9]);  // x = 2460, off the viewport and the window
  EXPECT_EQ(events.Raycast(p), nullptr);
  // Scrolling to the end shifts the content by -1200, which brings slot 9 from 2460 to 1260,
  // inside the viewport's 560 to 1360.
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_EQ(events.Raycast(CentreOf(*slots[9]))->name, "Hit");
}

TEST_F(WidgetsTest, DropdownOpensRowsAndChoosesOne) {
  Dropdown& d = CreateDropdown("Quality", Root(), {"Low", "Medium", "High"});
  std::vector<int> chosen;
  d.onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
  EXPECT_EQ(d.captionText.Get()->text, "Low");
  const Vec2 centre = CentreOf("Canvas/Quality");

  Tap(centre);
  ASSERT_TRUE(d.IsExpanded());
  // Rows are numbered from 0, so this is the third option, and choosing it must give the value 2.
  GameObject* row = engine.Find("Canvas/Quality/Dropdown List/Viewport/Content/Item 2");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Find("Item Label")->GetComponent<Text>()->text, "High");
  // The list opens below the dropdown.
  EXPECT_LT(CentreOf(*row->GetComponent<RectTransform>()).y, centre.y);
  Tap(CentreOf(*row->GetComponent<RectTransform>()));
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(d.captionText.Get()->text, "High");
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(engine.Find("Canvas/Quality/Dropdown List"), nullptr);

  // A press anywhere else closes the list without a choice, and the press does not reach what lies below.
  Button& other = CreateButton("Other", Root());
  // Placed well above the dropdown, whose list opens downwards, so that the press lands outside
  // both.
  RequireRect(other.gameObject()).anchoredPosition = {0, 400};
  int otherClicks = 0;
  other.onClick.AddListener([&] { ++otherClicks; });
  Tap(centre);
  ASSERT_TRUE(d.IsExpanded());
  Tap(CentreOf("Canvas/Other"));
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(otherClicks, 0);
  EXPECT_EQ(d.value(), 2);

  // Near the bottom of the screen the list opens upwards.
  RequireRect(d.gameObject()).anchoredPosition = {0, -480};
  LayoutRebuilder::LayoutAll();
  Tap(CentreOf("Canvas/Quality"));
  ASSERT_TRUE(d.IsExpanded());
  EXPECT_GT(CentreOf("Canvas/Quality/Dropdown List").y, CentreOf("Canvas/Quality").y);
  d.gameObject().SetActive(false);  // hiding the dropdown closes its list
  // No frame runs after the deactivation, so the list has to close as part of it.
  EXPECT_FALSE(d.IsExpanded());
}

// A toggle outside a group simply flips. In a group, switching one on switches the other off, and
// the last one on stays on unless allowSwitchOff is set.
TEST_F(WidgetsTest, TogglesFlipAndGroupsKeepOneOn) {
  auto* group = Root()->AddComponent<ToggleGroup>();
  Toggle& a = CreateToggle("A", Root(), "A");
  Toggle& b = CreateToggle("B", Root(), "B");
  RequireRect(b.gameObject()).anchoredPosition = {0, -200};
  Tap(CentreOf("Canvas/A"));
  EXPECT_TRUE(a.isOn());
  EXPECT_TRUE(a.graphic.Get()->Enabled());
  // A is on and B is off when they join, so the group starts with one toggle on and the tap on B
  // has to move that state across.
  a.SetGroup(group);
  b.SetGroup(group);
  Tap(CentreOf("Canvas/B"));
  EXPECT_TRUE(b.isOn());
  EXPECT_FALSE(a.isOn());
  EXPECT_FALSE(a.graphic.Get()->Enabled());
  Tap(CentreOf("Canvas/B"));  // the one that is on cannot be switched off in a group
  EXPECT_TRUE(b.isOn());
  group->allowSwitchOff = true;
  Tap(CentreOf("Canvas/B"));
  EXPECT_FALSE(group->AnyTogglesOn());
}

struct InputFieldTest : UiTest {
  InputField* field = nullptr;
  std::vector<std::string> changes, ends, submits;
  void SetUp() override {
    UiTest::SetUp();
    field = &CreateInputField("Name", Root(), "Your name");
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    field->onSubmit.AddListener([this](const std::string& s) { submits.push_back(s); });
  }
  void TearDown() override {
    // The engine outlives these vectors and ends the edit when it tears the scene down.
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
    field->onSubmit.RemoveAllListeners();
  }
  // Text is only queued by PushText; the frame delivers it to whichever field has the focus.
  void Type(const std::string& text) {
    engine.input().PushText(text);
    engine.Frame();
  }
  // The frame runs while the key is down. The release is queued afterwards and left for the next
  // frame to pick up.
  void Key(const std::string& key) {
    engine.input().PushKey(key, true);
    engine.Frame();
    engine.input().PushKey(key, false);
  }
  const std::string& Shown() { return field->textComponent.Get()->text; }
};

// The edits trace the caret: after Home, typing A gives "AZo" with the caret behind the A, Right
// moves it behind the Z, and Delete removes the o in front of it, leaving "AZ".
TEST_F(InputFieldTest, TypingEditsAtTheCaretAndReturnSubmits) {
  Type("ignored");  // not focused yet
  EXPECT_EQ(field->text(), "");
  Tap(CentreOf("Canvas/Name"));
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(field->placeholder.Get()->Enabled());
  Type("Zoë");
  EXPECT_EQ(field->text(), "Zoë");
  EXPECT_FALSE(field->placeholder.Get()->Enabled());
  Key("Backspace");  // removes the whole two-byte letter
  EXPECT_EQ(field->text(), "Zo");
  Key("Home");
  Type("A\n");  // control characters are dropped
  Key("Right");
  Key("Delete");
  EXPECT_EQ(field->text(), "AZ");
  EXPECT_EQ(Shown(), "AZ");
  Key("Return");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(submits, std::vector<std::string>{"AZ"});
  EXPECT_EQ(ends, std::vector<std::string>{"AZ"});
  // One entry for each edit that altered the text. The whole of "Zoë" arrives as a single change,
  // and neither caret moves nor the text typed before focusing add any.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zo", "AZo", "AZ"}));
}

TEST_F(InputFieldTest, LimitsContentTypesAndMalformedText) {
  struct Case {
    InputField::ContentType type;
    int limit;
    std::string typed;
    std::string kept;
  };
  // A limit of 0 means no limit. In the last case \xC3 lacks its continuation byte, \xFF can never
  // occur in UTF-8, and \xE2\x82 is a three-byte sequence cut short; those bytes are dropped while
  // the valid "(" after \xC3 is kept.
  const Case cases[] = {
      {InputField::ContentType::Standard, 5, "abcdefgh", "abcde"},
      {InputField::ContentType::Standard, 3, "日本語です", "日本語"},  // the limit counts characters, not bytes
      {InputField::ContentType::IntegerNumber, 0, "-12a-3.4", "-1234"},
      {InputField::ContentType::DecimalNumber, 0, "1.2.3-", "1.23"},
      {InputField::ContentType::Alphanumeric, 0, "a b_c9!", "abc9"},
      {InputField::ContentType::Standard, 0, std::string("ok\xC3\x28\xFF\xE2\x82 go", 10), "ok( go"},
  };
  Tap(CentreOf("Canvas/Name"));
  for (const auto& c : cases) {
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // Starts each case from empty text, so that the previous one takes up none of the limit.
    field->SetTextWithoutNotify("");
    Type(c.typed);
    EXPECT_EQ(field->text(), c.kept) << c.typed;
    field->SetText(c.typed);  // setting from code obeys the same rules
    EXPECT_EQ(field->text(), c.kept) << c.typed;
  }
  field->contentType = InputField::ContentType::Password;
  field->characterLimit = 0;
  // Nine bytes but eight characters, so eight asterisks are shown.
  field->SetText("pässword");
  EXPECT_EQ(Shown(), "********");
}

TEST_F(InputFieldTest, EscapeRestoresAndPressingElsewhereEndsEditing) {
  field->SetText("Ann");
  Tap(CentreOf("Canvas/Name"));
  Type("e-Marie");
  Key("Escape");
  EXPECT_EQ(field->text(), "Ann");
  EXPECT_FALSE(field->isFocused());
  Tap(CentreOf("Canvas/Name"));
  Type("a");
  Tap({100, 100});  // empty space
  EXPECT_FALSE(field->isFocused());
  // Escape also reports the end of editing, with the restored text, whereas pressing elsewhere
  // keeps what was typed and reports that.
  EXPECT_EQ(ends, (std::vector<std::string>{"Ann", "Anna"}));
  Type("zzz");
  EXPECT_EQ(field->text(), "Anna");
}

}  // namespace
}  // namespace engine::ui::testing
