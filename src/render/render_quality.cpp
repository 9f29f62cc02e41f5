#include "render/render_quality.hpp"

namespace render {
namespace {
// Unknown until a renderer starts: without one nothing is drawn, and Low costs nothing.
bool g_gpu = false;
}  // namespace

const QualityProfile& ProfileOf(Quality q) {
  // Low is what the software rasteriser's frame budget was measured with; High doubles the shadow
  // and mirror detail, draws every mirror every frame and adds the materials.
  static const QualityProfile kLow{1024, 384, 192, true, false, false};
  static const QualityProfile kHigh{2048, 768, 384, false, true, true};
  return q == Quality::High ? kHigh : kLow;
}

Quality SuggestedQuality() { return g_gpu ? Quality::High : Quality::Low; }
void NoteSoftwareRasteriser(bool software) { g_gpu = !software; }

}  // namespace render
