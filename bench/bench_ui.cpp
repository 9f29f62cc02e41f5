// Cost of the per-event work of the UI tree: the layout pass and a hit test, on a menu-sized tree.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"

namespace {
using namespace engine;
using namespace engine::ui;

// A level-selection screen: a scroll view with `slots` buttons (each with a label) in a grid.
struct Menu {
  // Declared before the event system and so built before it and destroyed after it.
  Engine engine;
  EventSystem events;
  explicit Menu(int slots) {
    // Set before the tree is built and laid out. The pointer position used below, 960 by 540, is
    // the centre of this screen.
    engine.input().ScreenSize = {1920, 1080};
    Canvas& canvas = CreateCanvas("Canvas");
    ScrollRect& scroll = CreateScrollView("Levels", &canvas.gameObject(), true, false);
    RectTransform& content = *scroll.content.Get();
    auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->startAxis = GridLayoutGroup::StartAxis::Vertical;
    // With three rows, 60 slots make 20 columns and 180 make 60. At 150 a cell that is 9000
    // across, far more than the screen width, so many buttons lie outside it.
    grid->constraintCount = 3;
    for (int i = 0; i < slots; ++i) CreateButton("Slot" + std::to_string(i), &content.gameObject(), std::to_string(i + 1));
    // Done once here so that the hit test and the tap find rectangles already in place.
    LayoutRebuilder::LayoutAll();
  }
};

void BM_LayoutAll(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  // Nothing changes between passes, so this times a full pass over a tree that is already laid
  // out.
  for (auto _ : state) LayoutRebuilder::LayoutAll();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutAll)->Arg(60)->Arg(180);

void BM_Raycast(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(menu.events.Raycast({960, 540}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Raycast)->Arg(60)->Arg(180);

void BM_TapFrame(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Press and release go in with a frame after each, under the same pointer id, so no press is
    // left open for the next iteration. One reported iteration is therefore two frames.
    menu.engine.input().PushPointer({PointerEvent::Action::Down, 1, {960, 540}});
    menu.engine.Frame();
    menu.engine.input().PushPointer({PointerEvent::Action::Up, 1, {960, 540}});
    menu.engine.Frame();
  }
}
BENCHMARK(BM_TapFrame)->Arg(180);
}  // namespace

BENCHMARK_MAIN();
