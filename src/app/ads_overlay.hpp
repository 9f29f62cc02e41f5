#pragma once

struct ImDrawList;
struct ImFont;

namespace engine {
struct PointerEvent;
}
namespace sdk {
class LocalServices;
}

namespace app {

/// Draws what the local ad services put on screen: the full-screen ad card with its count-down and
/// close button, the banner strip, the medium rectangle, and the consent dialog.
void DrawAdsOverlay(ImDrawList* list, ImFont* font, sdk::LocalServices& services, int width, int height);

/// Lets the overlay take a pointer event (window pixels, top-left origin): the close button, the consent
/// buttons, and every event while a full-screen ad or the consent dialog covers the game. True when taken.
bool TakeAdsPointer(const engine::PointerEvent& event, sdk::LocalServices& services, int width, int height);

}  // namespace app
