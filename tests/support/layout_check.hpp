#pragma once
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"

/// Walks the visible interface as a player sees it and reports what a finished screen must not
/// show: two controls a finger cannot tell apart (their rectangles overlap), a control or a text
/// cut by the window's edge, and a control under an ad view.
///
/// A control is a visible node with a component that takes presses or drags (buttons, sliders,
/// toggles, inputs, the HUD's pedals and wheel), measured by its rectangle after rotation and scale
/// and clipped by the masks above it (a slot scrolled out of its view is not there). Not controls:
/// scroll views (their slots are), and drag surfaces as large as the window (the camera orbit, the
/// menu's car turntable). Whatever a full-window graphic that takes pointers is drawn over (the
/// dimmer of a popup) cannot be reached and is left out. A control and its own ancestors or
/// descendants never count as overlapping. Nodes wholly outside the window are parked there (a
/// tooltip waiting to slide in) and are left out too.
namespace layout_check {

/// A named area on screen that the interface does not draw (an ad view), window pixels with the
/// origin at the bottom-left, as the UI's screen space.
struct Area {
  std::string Name;
  engine::ui::Rect Screen;
};

/// One fault found, with the rectangles in canvas units of the root canvas (origin bottom-left).
struct Finding {
  enum class Kind { Overlap, OffScreen };
  Kind What = Kind::Overlap;
  std::string A, B;  ///< node paths (B empty for OffScreen)
  engine::ui::Rect RectA, RectB;

  std::string Text() const {
    auto box = [](const engine::ui::Rect& r) {
      char s[96];
      std::snprintf(s, sizeof s, "[%.0f,%.0f %.0fx%.0f]", r.x, r.y, r.width, r.height);
      return std::string(s);
    };
    if (What == Kind::OffScreen) return A + " " + box(RectA) + " is partly outside the window";
    const engine::ui::Rect o = RectA.Intersect(RectB);
    char by[48];
    std::snprintf(by, sizeof by, " by %.0fx%.0f", o.width, o.height);
    return A + " " + box(RectA) + " overlaps " + B + " " + box(RectB) + by;
  }
};

namespace detail {
inline bool Takes(const engine::Component& c) {
  if (dynamic_cast<const engine::ui::ScrollRect*>(&c)) return false;
  return dynamic_cast<const engine::ui::IPointerDownHandler*>(&c) ||
         dynamic_cast<const engine::ui::IPointerClickHandler*>(&c) ||
         dynamic_cast<const engine::ui::IDragHandler*>(&c) || dynamic_cast<const engine::ui::IBeginDragHandler*>(&c);
}

inline bool IsControl(const engine::GameObject& node) {
  for (const auto& c : node.Components())
    if (c->IsActiveAndEnabled() && Takes(*c)) return true;
  return false;
}

inline engine::ui::Rect ScreenBounds(engine::ui::RectTransform& rt) {
  const auto c = rt.ScreenCorners();
  return engine::ui::Rect::Bounding(c.begin(), c.end());
}

inline bool Covers(const engine::ui::Rect& r, engine::Vec2 screen) {
  return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= screen.x - 0.5f && r.y + r.height >= screen.y - 0.5f;
}

inline bool Related(const engine::GameObject* a, const engine::GameObject* b) {
  for (const engine::GameObject* o = a; o; o = o->Parent())
    if (o == b) return true;
  for (const engine::GameObject* o = b; o; o = o->Parent())
    if (o == a) return true;
  return false;
}

struct Item {
  engine::GameObject* Node;
  engine::ui::Rect Screen;  // clipped
  bool Control;
};

struct Walker {
  engine::Vec2 screen;
  std::vector<Item> items;

  void Walk(engine::GameObject& node, engine::ui::Rect clip) {
    if (!node.activeInHierarchy()) return;
    auto* rt = node.GetComponent<engine::ui::RectTransform>();
    if (!rt) return;
    const engine::ui::CanvasGroup::Effect group = engine::ui::CanvasGroup::EffectOn(node);
    const bool seen = group.alpha > 0.01f;
    const engine::ui::Rect bounds = ScreenBounds(*rt);
    const engine::ui::Rect visible = bounds.Intersect(clip);
    if (seen) {
      auto* g = node.GetComponent<engine::ui::Graphic>();
      const bool blocker = g && g->IsActiveAndEnabled() && g->raycastTarget && group.blocksRaycasts;
      if (blocker && Covers(visible, screen)) {
        // Nothing drawn before a full-window surface that takes pointers can be reached.
        items.clear();
      } else if (visible.width > 0.5f && visible.height > 0.5f) {
        if (IsControl(node) && group.blocksRaycasts)
          items.push_back({&node, visible, true});
        else if (auto* t = node.GetComponent<engine::ui::Text>(); t && t->IsActiveAndEnabled() && !t->text.empty())
          items.push_back({&node, visible, false});
      }
    }
    if (node.GetComponent<engine::ui::RectMask>()) clip = visible;
    for (const auto& child : node.Children()) Walk(*child, clip);
  }
};

inline engine::ui::Rect ToCanvas(const engine::ui::Rect& r, float scale) {
  return {r.x / scale, r.y / scale, r.width / scale, r.height / scale};
}
}  // namespace detail

/// Checks every active root canvas of the running scene, `areas` (ad views) counted as lying over
/// everything. The layout pass runs first, so the rectangles are the ones the renderer draws.
inline std::vector<Finding> Check(const std::vector<Area>& areas = {}) {
  using engine::ui::Rect;
  engine::ui::LayoutRebuilder::LayoutAll();
  const engine::Vec2 screen = engine::Engine::Get().input().ScreenSize;
  const Rect window{0, 0, screen.x, screen.y};
  float scale = 1;
  detail::Walker w{screen, {}};
  for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvases()) {
    scale = c->ScaleFactor();
    w.Walk(c->gameObject(), window);
  }
  std::vector<Finding> found;
  constexpr float kSlack = 0.5f;  // pixels: rounding, and edges that only touch
  auto overlap = [&](const Rect& a, const Rect& b) {
    const Rect o = a.Intersect(b);
    return o.width > kSlack && o.height > kSlack;
  };
  for (std::size_t i = 0; i < w.items.size(); ++i) {
    const detail::Item& a = w.items[i];
    const Rect inside = a.Screen.Intersect(window);
    const bool partly = inside.width > 0 && inside.height > 0;
    const bool cut = a.Screen.x < -kSlack || a.Screen.y < -kSlack || a.Screen.x + a.Screen.width > screen.x + kSlack ||
                     a.Screen.y + a.Screen.height > screen.y + kSlack;
    if (partly && cut)
      found.push_back({Finding::Kind::OffScreen, a.Node->Path(), "", detail::ToCanvas(a.Screen, scale), {}});
    if (!a.Control) continue;
    for (std::size_t j = i + 1; j < w.items.size(); ++j) {
      const detail::Item& b = w.items[j];
      if (!b.Control || detail::Related(a.Node, b.Node) || !overlap(a.Screen, b.Screen)) continue;
      found.push_back({Finding::Kind::Overlap, a.Node->Path(), b.Node->Path(), detail::ToCanvas(a.Screen, scale),
                       detail::ToCanvas(b.Screen, scale)});
    }
    for (const Area& area : areas)
      if (overlap(a.Screen, area.Screen))
        found.push_back({Finding::Kind::Overlap, a.Node->Path(), area.Name, detail::ToCanvas(a.Screen, scale),
                         detail::ToCanvas(area.Screen, scale)});
  }
  return found;
}

/// The findings one to a line, for a test's failure message.
inline std::string Describe(const std::vector<Finding>& found) {
  std::string s;
  for (const Finding& f : found) s += "  " + f.Text() + "\n";
  return s;
}

/// The visible controls' paths, to check that a screen under test is really on screen.
inline std::vector<std::string> Controls() {
  engine::ui::LayoutRebuilder::LayoutAll();
  const engine::Vec2 screen = engine::Engine::Get().input().ScreenSize;
  detail::Walker w{screen, {}};
  for (engine::ui::Canvas* c : engine::ui::Canvas::RootCanvases()) w.Walk(c->gameObject(), {0, 0, screen.x, screen.y});
  std::vector<std::string> paths;
  for (const detail::Item& i : w.items)
    if (i.Control) paths.push_back(i.Node->Path());
  return paths;
}

/// The window sizes every screen must fit: 16:9, 16:10, 4:3, 21:9 and a small 16:9.
struct WindowSize {
  const char* Name;
  engine::Vec2 Size;
};
inline const std::vector<WindowSize>& WindowSizes() {
  static const std::vector<WindowSize> sizes = {{"16x9", {1280, 720}},
                                                {"16x10", {1280, 800}},
                                                {"4x3", {1024, 768}},
                                                {"21x9", {2560, 1080}},
                                                {"16x9_small", {960, 540}}};
  return sizes;
}

}  // namespace layout_check
