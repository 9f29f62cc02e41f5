/*
 * Builds the splash and loading screens in code from the same backdrop, title and progress bar.
 * They differ in what moves the bar: the splash returns its fill for the caller to scale and adds
 * a component that writes the percentage from the splash manager's ratio, while the loading screen
 * starts a tween on its own fill. Most elements are placed by their offset from the canvas centre.
 */
#include "game/ui/boot_screens.hpp"

#include "engine/engine.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/splash_manager.hpp"
#include "game/framework/rotate_item.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/framework/ui_style.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using B = UiBuilder;

namespace {
// The splash bar's percentage, following the splash manager's fill.
class SplashPercent : public engine::Component {
public:
  // A handle, checked before each use, as the label is a separate object from the canvas that
  // carries this component.
  engine::Handle<engine::ui::Text> Label;
  void Update() override {
    auto* splash = SplashManager::InstanceIfExists();
    // Without a manager the label keeps its last text, "0%" at the start.
    if (!splash || !Label) return;
    // Adding 0.5 before the cast rounds to the nearest whole number: a ratio of 0.456 gives 46.1,
    // shown as 46%.
    Label->text = std::to_string(static_cast<int>(splash->Ratio() * 100 + 0.5f)) + "%";
  }
};

void Backdrop(GameObject* canvas) {
  engine::ui::Image& bg = B::Image("Background", canvas, "gradient_v", Vec4(0.12f, 0.2f, 0.36f, 1));
  B::Fill(bg.rectTransform(), -40, -40, -40, -40);
  bg.raycastTarget = false;
  // A road's dashed centre line across the lower screen.
  engine::ui::Image& road = B::Image("Road", canvas, "", Vec4(0.05f, 0.07f, 0.12f, 0.7f));
  road.raycastTarget = false;
  // The anchors span the canvas's bottom edge, so the width in sizeDelta is added to the canvas
  // width: 80 puts 40 units past each side. The height of 120 is absolute, and the strip starts 30
  // above the edge.
  road.rectTransform().SetAnchors(Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0));
  road.rectTransform().sizeDelta = Vec2(80, 120);
  road.rectTransform().anchoredPosition = Vec2(0, 30);
  // The 25 dashes have centres 180 apart, from -2160 to 2160. Each is 90 long, which leaves gaps
  // of the same length.
  for (int i = -12; i <= 12; ++i) {
    engine::ui::Image& dash = B::Image("Dash", &road.gameObject(), "pill", Vec4(1, 0.85f, 0.3f, 0.8f));
    dash.raycastTarget = false;
    B::Place(dash.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(i * 180.0f, 0), Vec2(90, 12));
  }
}

void Title(GameObject* canvas, float y) {
  engine::ui::Text& title = B::Label("Title", canvas, "PARKORA", UiStyle::Display * 1.3f, UiStyle::TextLight);
  title.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Place(title.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, y), Vec2(1400, 180));
  // C2 B7 is the middle dot in UTF-8. The space after each escape must stay: a hex digit directly
  // behind it, such as the D of DRIVE, would be read as part of the escape.
  engine::ui::Text& tag = B::Label("Tagline", canvas, "PARK  \xC2\xB7  DRIVE  \xC2\xB7  PASS", UiStyle::Body,
                                   UiStyle::Orange);
  tag.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Place(tag.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, y - 120), Vec2(1200, 60));
}

// A rounded bar: track and a fill that scales from its left edge. Returns the fill.
GameObject* Bar(GameObject* canvas, float y, float width) {
  engine::ui::Image& track = B::Image("ProgressBar", canvas, "pill", Vec4(0, 0, 0, 0.45f));
  track.raycastTarget = false;
  B::Place(track.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, y), Vec2(width, 40));
  engine::ui::Image& fill = B::Image("Fill", &track.gameObject(), "pill", UiStyle::Gold);
  fill.raycastTarget = false;
  B::Fill(fill.rectTransform(), 6, 6, 6, 6);
  // Scaling works around the pivot, so with the pivot on the left edge the fill grows to the right
  // only.
  fill.rectTransform().pivot = Vec2(0, 0.5f);
  // The bar starts empty. Only x changes from here, and a full bar is a scale of 1.
  fill.transform().localScale = engine::Vec3(0, 1, 1);
  return &fill.gameObject();
}
}  // namespace

GameObject* BootScreens::BuildSplash(GameObject* canvas) {
  Backdrop(canvas);
  Title(canvas, 150);
  GameObject* fill = Bar(canvas, -170, 900);
  engine::ui::Text& percent = B::Label("TxtPercent", canvas, "0%", UiStyle::Label, UiStyle::TextLight);
  B::Place(percent.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -230), Vec2(300, 50));
  canvas->AddComponent<SplashPercent>()->Label = percent.GetHandle<engine::ui::Text>();
  engine::ui::Text& hint = B::Label("TxtLoading", canvas, "LOADING", UiStyle::Small, UiStyle::TextMuted);
  // From the centre, this text covers -90 to -130, the bar -150 to -190 and the percentage -205 to
  // -255, so moving one means checking the others.
  B::Place(hint.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -110), Vec2(400, 40));
  return fill;
}

const char* const* BootScreens::Tips(int& count) {
  // Static, so the returned pointer stays valid after the call.
  static const char* const tips[] = {
      "TIP: Shift into P to finish parking in a bay.",
      "TIP: Use the turn signals before every turn in the License test.",
      "TIP: Mirrors and the rear camera help you reverse into tight bays.",
      "TIP: Stop at red lights - running one costs points in the License test.",
      "TIP: Drag the steering wheel slowly for small corrections.",
      "TIP: Win levels to earn gold and unlock new cars in the garage.",
  };
  // Counted from the array, so a tip can be added or removed without touching a number.
  count = static_cast<int>(sizeof tips / sizeof tips[0]);
  return tips;
}

void BootScreens::BuildLoading(GameObject* canvas) {
  Backdrop(canvas);
  Title(canvas, 190);
  engine::ui::Image& spinner = B::Image("Spinner", canvas, "spinner", UiStyle::Gold);
  spinner.raycastTarget = false;
  B::Place(spinner.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -40), Vec2(100));
  spinner.gameObject().AddComponent<Toval::RotateGame>()->speed = 6;
  GameObject* fill = Bar(canvas, -150, 700);
  // Fills over the scene's wait, so the bar is full as the next scene opens.
  engine::Tween::Scale(fill, engine::Vec3(1), static_cast<float>(LoadingManager::WaitSeconds))
      .SetEase(engine::Ease::InOutSine);
  int count = 0;
  const char* const* tips = Tips(count);
  // The index must stay below count; six tips allow 0 to 5.
  const char* tip = tips[engine::Engine::Get().random().Range(0, count)];
  engine::ui::Text& text = B::Label("TxtTip", canvas, tip, UiStyle::Body, UiStyle::TextLight);
  // The box is 1500 wide, and a tip too long for it continues on a second line.
  text.wrap = true;
  B::Place(text.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -290), Vec2(1500, 100));
  engine::ui::Text& label = B::Label("TxtLoading", canvas, "LOADING...", UiStyle::Label, UiStyle::TextMuted);
  B::Place(label.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, -205), Vec2(400, 50));
}
