/*
 * Paints the ad views and the consent dialog over the game and decides which pointer events they
 * keep from it. Drawing and hit testing each build the same Layout from the window size and the ad
 * screen state, so a button reacts exactly where it is painted. Nothing is cached between calls:
 * what shows, and what a press changes, lives in the services passed in. Painting goes from the
 * bottom layer to the top, and the pointer code asks the layers in the opposite order.
 */
#include "app/ads_overlay.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input.hpp"
#include "sdk/local_services.hpp"

namespace app {
namespace {
// Corners in window pixels with y growing downwards. The edges count as inside.
struct Box {
  float x0, y0, x1, y1;
  bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  ImVec2 Min() const { return {x0, y0}; }
  ImVec2 Max() const { return {x1, y1}; }
};

Box BoxOf(const sdk::ViewFrame& f) { return {f.X, f.Y, f.X + f.Width, f.Y + f.Height}; }

// Layout shared by drawing and hit tests, in window pixels. The views sit where the mediation service
// reports them, so the game's interface can make room for them.
struct Layout {
  Box card, close, banner, mrec, consent, accept, decline;
  // Sizes are given for a 1920 by 1080 window and scaled by the smaller of the two ratios, so the
  // card fits whatever the window's shape. At 1280 by 720 the scale is 2/3 and the 1240 by 660
  // card becomes about 827 by 440.
  explicit Layout(int w, int h, const sdk::AdScreen& screen) {
    const float s = std::min(w / 1920.0f, h / 1080.0f);
    card = {w * 0.5f - 620 * s, h * 0.5f - 330 * s, w * 0.5f + 620 * s, h * 0.5f + 330 * s};
    // A square of 68 units, set 18 in from the card's top and right edges.
    close = {card.x1 - 86 * s, card.y0 + 18 * s, card.x1 - 18 * s, card.y0 + 86 * s};
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    banner = BoxOf(sdk::AdViewFrameIn(sdk::AdFormat::Banner, screen.Banner.Position, fw, fh));
    mrec = BoxOf(sdk::AdViewFrameIn(sdk::AdFormat::MRec, screen.MRec.Position, fw, fh));
    consent = {w * 0.5f - 520 * s, h * 0.5f - 300 * s, w * 0.5f + 520 * s, h * 0.5f + 300 * s};
    // Both buttons are 440 by 100 units with a gap of 40 between them around the centre line. They
    // do not overlap, so one press can give only one answer.
    accept = {consent.x0 + 60 * s, consent.y1 - 150 * s, w * 0.5f - 20 * s, consent.y1 - 50 * s};
    decline = {w * 0.5f + 20 * s, consent.y1 - 150 * s, consent.x1 - 60 * s, consent.y1 - 50 * s};
  }
};

ImU32 Rgba(const sdk::Color& c) {
  // Clamping comes before scaling because a value outside 0 to 1 would spill into the neighbouring
  // channels when packed. 0.5 gives 127.5, which rounds to 128.
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return IM_COL32(b(c.R), b(c.G), b(c.B), b(c.A));
}

// Centres the text block across the box and puts its middle at the fraction yFrac of the height, 0
// being the top. Measuring and drawing must use the same wrap width, or the text would break
// differently from the size it was centred by.
void Label(ImDrawList* l, ImFont* f, float size, const Box& box, const std::string& text, ImU32 color, float yFrac) {
  const ImVec2 e = f->CalcTextSizeA(size, 1e9f, box.x1 - box.x0 - 20, text.c_str());
  const float x = (box.x0 + box.x1 - e.x) * 0.5f;
  const float y = box.y0 + (box.y1 - box.y0) * yFrac - e.y * 0.5f;
  l->AddText(f, size, ImVec2(x, y), color, text.c_str(), nullptr, box.x1 - box.x0 - 20);
}

void Button(ImDrawList* l, ImFont* f, float s, const Box& b, const std::string& text, ImU32 fill) {
  l->AddRectFilled(b.Min(), b.Max(), fill, 18 * s);
  Label(l, f, 40 * s, b, text, IM_COL32_WHITE, 0.5f);
}

const char* FormatName(sdk::AdFormat f) {
  switch (f) {
    case sdk::AdFormat::Rewarded: return "Rewarded video";
    case sdk::AdFormat::AppOpen: return "Sponsored";
    default: return "Advertisement";
  }
}
}  // namespace

void DrawAdsOverlay(ImDrawList* l, ImFont* f, sdk::LocalServices& services, int w, int h) {
  sdk::AdScreen& screen = services.screen();
  const Layout L(w, h, screen);
  // Has to match the scale inside Layout, since fonts, corners and strokes are sized with it while
  // the boxes come from there.
  const float s = std::min(w / 1920.0f, h / 1080.0f);
  if (screen.Banner.OnScreen()) {
    l->AddRectFilled(L.banner.Min(), L.banner.Max(), Rgba(screen.Banner.Background));
    Label(l, f, 34 * s, L.banner, screen.Banner.Headline, IM_COL32_WHITE, 0.5f);
    l->AddText(f, 20 * s, ImVec2(L.banner.x0 + 8 * s, L.banner.y0 + 4 * s), IM_COL32(255, 255, 255, 180), "Ad");
  }
  if (screen.MRec.OnScreen()) {
    l->AddRectFilled(L.mrec.Min(), L.mrec.Max(), Rgba(screen.MRec.Background), 16 * s);
    Label(l, f, 42 * s, L.mrec, screen.MRec.Headline, IM_COL32_WHITE, 0.45f);
    l->AddText(f, 22 * s, ImVec2(L.mrec.x0 + 14 * s, L.mrec.y0 + 10 * s), IM_COL32(255, 255, 255, 180), "Ad");
  }
  if (const sdk::FullScreenOverlay* ad = screen.FullScreen()) {
    l->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(w), static_cast<float>(h)), IM_COL32(8, 10, 16, 235));
    l->AddRectFilled(L.card.Min(), L.card.Max(), IM_COL32(34, 40, 58, 255), 28 * s);
    l->AddRect(L.card.Min(), L.card.Max(), IM_COL32(255, 196, 40, 255), 28 * s, 0, 4 * s);
    Label(l, f, 30 * s, L.card, FormatName(ad->Format), IM_COL32(255, 196, 40, 255), 0.12f);
    Label(l, f, 72 * s, L.card, ad->Headline, IM_COL32_WHITE, 0.38f);
    Label(l, f, 36 * s, L.card, ad->Body, IM_COL32(200, 206, 220, 255), 0.58f);
    // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only once the time is over.
    const int left = static_cast<int>(std::ceil(ad->SecondsLeft()));
    std::string status;
    // For a rewarded ad the wording changes with the earned flag, not with the clock. The other
    // formats go by the seconds left.
    if (ad->Format == sdk::AdFormat::Rewarded)
      status = ad->RewardEarned ? "Reward earned - close to collect" : "Reward in " + std::to_string(left) + " s";
    else
      status = left > 0 ? "Ad ends in " + std::to_string(left) + " s" : "Thanks for watching";
    Label(l, f, 38 * s, L.card, status, IM_COL32(140, 230, 140, 255), 0.82f);
    // Count-down bar along the card's foot.
    const float done = ad->Duration > 0 ? static_cast<float>(std::clamp(ad->Elapsed / ad->Duration, 0.0, 1.0)) : 1.0f;
    // The right end moves with the share played: at scale 1 the full bar is 1160 wide, so half the
    // duration draws 580. A duration of zero counts as fully played, which also avoids a division
    // by zero.
    l->AddRectFilled(ImVec2(L.card.x0 + 40 * s, L.card.y1 - 34 * s),
                     ImVec2(L.card.x0 + 40 * s + (L.card.x1 - L.card.x0 - 80 * s) * done, L.card.y1 - 24 * s),
                     IM_COL32(255, 196, 40, 255), 5 * s);
    if (ad->CanClose()) {
      const ImVec2 c((L.close.x0 + L.close.x1) / 2, (L.close.y0 + L.close.y1) / 2);
      l->AddCircleFilled(c, (L.close.x1 - L.close.x0) / 2, IM_COL32(0, 0, 0, 200));
      // Half the width of the cross, about 15 units in the 68 unit button.
      const float r = (L.close.x1 - L.close.x0) * 0.22f;
      l->AddLine(ImVec2(c.x - r, c.y - r), ImVec2(c.x + r, c.y + r), IM_COL32_WHITE, 5 * s);
      l->AddLine(ImVec2(c.x - r, c.y + r), ImVec2(c.x + r, c.y - r), IM_COL32_WHITE, 5 * s);
    }
  }
  // Painted last so that it lies over a full-screen ad when both are up.
  if (services.consent().FormVisible()) {
    l->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(w), static_cast<float>(h)), IM_COL32(0, 0, 0, 170));
    l->AddRectFilled(L.consent.Min(), L.consent.Max(), IM_COL32(248, 248, 252, 255), 24 * s);
    Label(l, f, 56 * s, L.consent, "Your privacy", IM_COL32(30, 34, 48, 255), 0.14f);
    Label(l, f, 34 * s, L.consent,
          "We and our partners use data to show ads that suit you and to measure them. "
          "You can change your choice at any time in the settings.",
          IM_COL32(60, 66, 84, 255), 0.42f);
    Button(l, f, s, L.accept, "Consent", IM_COL32(40, 120, 230, 255));
    Button(l, f, s, L.decline, "Do not consent", IM_COL32(120, 126, 140, 255));
  }
}

bool TakeAdsPointer(const engine::PointerEvent& e, sdk::LocalServices& services, int w, int h) {
  const Layout L(w, h, services.screen());
  // Only a press acts on a button. Moves and releases are still taken while something covers the
  // game, so the game gets no part of a gesture made on the overlay.
  const bool down = e.action == engine::PointerEvent::Action::Down;
  // Asked before the full-screen ad because the dialog is drawn on top. A press on it must not
  // reach a close button underneath.
  if (services.consent().FormVisible()) {
    if (down && L.accept.Contains(e.Position.x, e.Position.y)) services.consent().Answer(true);
    if (down && L.decline.Contains(e.Position.x, e.Position.y)) services.consent().Answer(false);
    return true;
  }
  if (services.screen().FullScreen()) {
    if (down && L.close.Contains(e.Position.x, e.Position.y)) services.screen().Close();
    return true;
  }
  // Reached when neither cover is up. A banner or medium rectangle does not hold back events, so
  // presses on them go on to the game.
  return false;
}

}  // namespace app
