#include "render/render_quality.hpp"

namespace render {
namespace {
// Unknown until a renderer starts: without one nothing is drawn, and Low costs nothing.
bool g_gpu = false;
}  // namespace

const QualityProfile& ProfileOf(Quality q) {
  // Low is what the software rasteriser's frame budget was measured with. It casts no sun shadows:
  // the filtered shadow lookup on every pixel and the casters' depth pass took about a third of a
  // day frame from the driver's seat, and its slowest frames past the budget. High adds the sun's
  // shadows, doubles the mirror detail, draws every mirror every frame, adds the materials and
  // draws every car body but the smallest in full; Low keeps the full body for the cars close by.
  // Low lights with the nearest four lamps: the ground's per-pixel lamp loop is what a night frame
  // pays most for, and a lot with ten street lamps lit by eight went past the budget.
  static const QualityProfile kLow{0, 384, 192, 1, false, false, 600, 4};
  static const QualityProfile kHigh{2048, 768, 384, 0, true, true, 48, 8};
  return q == Quality::High ? kHigh : kLow;
}

Quality SuggestedQuality() { return g_gpu ? Quality::High : Quality::Low; }
void NoteSoftwareRasteriser(bool software) { g_gpu = !software; }

}  // namespace render
