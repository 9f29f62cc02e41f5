#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"

namespace engine::ui::testing {

/// Records the pointer events a node receives, as "down:<id>", "up:<id>", "click", "begin", "drag", "end".
struct EventRecorder : Component,
                       IPointerDownHandler,
                       IPointerUpHandler,
                       IPointerClickHandler,
                       IBeginDragHandler,
                       IDragHandler,
                       IEndDragHandler {
  std::vector<std::string> events;
  bool acceptDrags = true;
  Vec2 lastPosition{0.0f};
  void OnPointerDown(PointerEventData& e) override { Note("down:" + std::to_string(e.pointerId), e); }
  void OnPointerUp(PointerEventData& e) override { Note("up:" + std::to_string(e.pointerId), e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  bool Has(const std::string& what) const { return std::find(events.begin(), events.end(), what) != events.end(); }

private:
  void Note(const std::string& what, PointerEventData& e) {
    events.push_back(what);
    lastPosition = e.position;
  }
};

/// An engine with an event system and a 1920x1080 root canvas "Canvas"; pointers are given in canvas units.
struct UiTest : ::testing::Test {
  Engine engine;
  EventSystem events;
  Canvas* canvas = nullptr;

  void SetUp() override {
    engine.input().ScreenSize = Vec2(1920, 1080);
    canvas = &CreateCanvas("Canvas");
  }

  GameObject* Root() { return &canvas->gameObject(); }

  /// An image of that size centred at `centre` (canvas units from the parent's bottom-left corner).
  Image& Box(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
    Image& img = CreateImage(name, parent);
    RectTransform& rt = img.rectTransform();
    rt.anchorMin = rt.anchorMax = Vec2(0.0f);
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return img;
  }

  /// Canvas units (origin bottom-left) to the window pixels Input takes (origin top-left).
  Vec2 ToWindow(Vec2 canvasPoint) { return Canvas::ScreenToWindow(canvasPoint * canvas->ScaleFactor()); }

  void Push(PointerEvent::Action action, Vec2 canvasPoint, int id = 0) {
    engine.input().PushPointer({action, id, ToWindow(canvasPoint)});
  }
  void Down(Vec2 p, int id = 0) { Push(PointerEvent::Action::Down, p, id), engine.Frame(); }
  void Move(Vec2 p, int id = 0) { Push(PointerEvent::Action::Move, p, id), engine.Frame(); }
  void Up(Vec2 p, int id = 0) { Push(PointerEvent::Action::Up, p, id), engine.Frame(); }
  void Tap(Vec2 p, int id = 0) { Down(p, id), Up(p, id); }

  /// Centre of a node in canvas units.
  Vec2 CentreOf(RectTransform& rt) { return rt.ScreenCenter() / canvas->ScaleFactor(); }
  Vec2 CentreOf(const std::string& path) {
    GameObject* o = engine.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? CentreOf(RequireRect(*o)) : Vec2(0.0f);
  }
};

}  // namespace engine::ui::testing
