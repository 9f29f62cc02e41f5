#include "engine/ui/text.hpp"

#include <algorithm>

namespace engine::ui {
namespace {
Text::Measure& InstalledMeasure() {
  static Text::Measure measure;
  return measure;
}

// Without font metrics: half an em per character, lines split at '\n'.
Vec2 EstimateSize(const std::string& s, float fontSize, float lineSpacing) {
  std::size_t lines = 1, longest = 0, current = 0;
  for (unsigned char ch : s) {
    if (ch == '\n') {
      ++lines;
      longest = std::max(longest, current);
      current = 0;
    } else if ((ch & 0xC0) != 0x80) {  // count code points, not continuation bytes
      ++current;
    }
  }
  longest = std::max(longest, current);
  return {static_cast<float>(longest) * fontSize * 0.5f, static_cast<float>(lines) * fontSize * lineSpacing};
}
}  // namespace

void Text::SetMeasure(Measure measure) { InstalledMeasure() = std::move(measure); }

Vec2 Text::PreferredSize() const {
  if (auto& m = InstalledMeasure()) return m(text, fontSize, fontStyle);
  return EstimateSize(text, fontSize, lineSpacing);
}

}  // namespace engine::ui
