/*
 * Checks the scroll position that brings a chosen slot to the middle of a list, at the ends of the
 * list and when there is nothing to scroll. The fixture places the slots by hand and lays
 * everything out once, so sizes are known before a test asks for a position. The last argument of
 * ScrollToCenter is 0 in these calls, and the tests read the result with no frame run in between.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/framework/ui_extensions.hpp"

using namespace engine;
using namespace engine::ui;

namespace {
// A horizontal list of 20 slots 200 wide in a 1000-wide window.
struct ScrollToCenterTest : ::testing::Test {
  Engine engine;
  EventSystem events;
  ScrollRect* list = nullptr;
  std::vector<RectTransform*> slots;
  void SetUp() override {
    Canvas& canvas = CreateCanvas("Canvas");
    list = &CreateScrollView("List", &canvas.gameObject(), true, false);
    RequireRect(list->gameObject()).sizeDelta = {1000, 200};
    RectTransform& content = *list->content;
    // Content is pinned to the left edge with its pivot there, so x inside it grows from the start
    // of the list.
    content.SetAnchors({0, 0}, {0, 1}, {0, 0.5f});
    content.sizeDelta = {20 * 200.0f, 0};
    for (int i = 0; i < 20; ++i) {
      RectTransform& slot = CreateUiNode("Slot" + std::to_string(i), &content.gameObject());
      slot.SetAnchors({0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f});
      // The slot's pivot is its middle, so slot i is centred at 100 + 200 × i: slot 0 at 100, slot
      // 19 at 3900.
      slot.anchoredPosition = {100.0f + 200.0f * i, 0};
      slot.sizeDelta = {200, 200};
      slots.push_back(&slot);
    }
    LayoutRebuilder::LayoutAll();
  }
};
}  // namespace

TEST_F(ScrollToCenterTest, CentresAMiddleSlotAndClampsAtTheEnds) {
  list->SetHorizontalNormalizedPosition(0);
  UIExtensions::ScrollToCenter(*list, *slots[10], 0);
  LayoutRebuilder::LayoutAll();
  // Slot 10 spans 2000..2200 of 4000; centred means the view's left edge at 1600 of 3000 room.
  EXPECT_NEAR(list->horizontalNormalizedPosition(), 1600.0f / 3000.0f, 1e-3);
  // Slot 0 would need a left edge of 100 - 500 = -400, which is held at 0. Slot 19 would need 3900
  // - 500 = 3400, beyond the 3000 of room, which is held at 1.
  UIExtensions::ScrollToCenter(*list, *slots[0], 0);
  EXPECT_FLOAT_EQ(list->horizontalNormalizedPosition(), 0.0f);  // the start of the list: 0, not below
  UIExtensions::ScrollToCenter(*list, *slots[19], 0);
  EXPECT_FLOAT_EQ(list->horizontalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollToCenterTest, ContentThatFitsTheViewStaysPut) {
  // Content and view are now both 1000 wide, so the room is 0 and dividing by it would give no
  // usable number.
  list->content->sizeDelta = {1000, 0};
  LayoutRebuilder::LayoutAll();
  const float before = list->horizontalNormalizedPosition();
  UIExtensions::ScrollToCenter(*list, *slots[3], 0);
  EXPECT_EQ(list->horizontalNormalizedPosition(), before);
  EXPECT_FALSE(std::isnan(list->horizontalNormalizedPosition()));
}
