#include "game/ui/help_overlay.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/key_bindings.hpp"

using engine::Vec2;
using engine::Vec4;

namespace {
constexpr int kSortingOrder = 1000;  // above the game's canvases and popups
constexpr float kRowHeight = 44;
}  // namespace

std::vector<HelpBinding> HelpOverlay::Bindings() {
  // The driving keys are the player's (KeyBindings); the rest are fixed.
  auto key = [](DriveAction a) { return KeyBindings::Key(a); };
  return {
      {"Gas", key(DriveAction::Gas) + " or Up", "Right trigger"},
      {"Brake", key(DriveAction::Brake) + " or Down", "Left trigger"},
      {"Steer", key(DriveAction::SteerLeft) + " / " + key(DriveAction::SteerRight), "Left stick"},
      {"Gear lever P, R, N, D",
       key(DriveAction::GearP) + ", " + key(DriveAction::GearR) + ", " + key(DriveAction::GearN) + ", " +
           key(DriveAction::GearD),
       "D-pad up / down"},
      {"Engine start / stop", key(DriveAction::Engine), "Start"},
      {"Left / right signal", key(DriveAction::SignalLeft) + " / " + key(DriveAction::SignalRight), "Left / right shoulder"},
      {"Hazard lights", key(DriveAction::Hazard), "B"},
      {"Head lights", key(DriveAction::HeadLight), "X"},
      {"Next camera view", key(DriveAction::Camera), "Y"},
      {"Zoom out / back (chase views)", key(DriveAction::Zoom), "A"},
      {"Look left / right (driver's seat)", key(DriveAction::LookLeft) + " / " + key(DriveAction::LookRight) + " (hold)",
       "Right stick"},
      {"Turn the orbit view", "drag the screen", "Right stick"},
      {"Mirror adjust panel (driver's seat)", key(DriveAction::Mirror), "-"},
      {"Pause", "Escape", "Back"},
      {"Full screen", "F11", "-"},
      {"This help", "F1", "-"},
      {"Menus and popups: move", "Arrow keys", "D-pad / left stick"},
      {"Menus and popups: press", "Return / Space", "A"},
      {"Menus and popups: back", "Escape", "B / Back"},
  };
}

HelpOverlay* HelpOverlay::Find() { return engine::Engine::Get().FindObjectOfType<HelpOverlay>(true); }

bool HelpOverlay::IsShown() {
  HelpOverlay* h = Find();
  return h && h->gameObject().activeInHierarchy();
}

void HelpOverlay::Toggle() {
  if (HelpOverlay* h = Find()) {
    const bool show = !h->gameObject().activeSelf();
    // Keys rebound since the help was built show as they are now.
    if (show) {
      const auto rows = Bindings();
      for (std::size_t i = 0; i < rows.size(); ++i)
        if (engine::GameObject* keys = h->gameObject().Find("Panel/Keys" + std::to_string(i)))
          if (auto* text = keys->GetComponent<engine::ui::Text>()) text->text = rows[i].Keyboard;
    }
    h->gameObject().SetActive(show);
    return;
  }
  engine::ui::Canvas& canvas = engine::ui::CreateCanvas("HelpOverlay", kSortingOrder);
  canvas.gameObject().DontDestroyOnLoad();
  canvas.gameObject().AddComponent<HelpOverlay>()->Build();
}

void HelpOverlay::Build() {
  const auto& rows = Bindings();
  engine::ui::Image& panel = engine::ui::CreateImage("Panel", &gameObject(), "panel", Vec4(0.05f, 0.06f, 0.08f, 0.92f));
  engine::ui::RectTransform& rt = panel.rectTransform();
  rt.anchorMin = rt.anchorMax = Vec2(0.5f);
  rt.pivot = Vec2(0.5f);
  rt.sizeDelta = Vec2(1500, 150 + kRowHeight * static_cast<float>(rows.size() + 1));
  // The help only informs: presses go through to the game under it.
  panel.raycastTarget = false;
  const float top = rt.sizeDelta.y * 0.5f - 60;
  auto cell = [&](const std::string& name, const std::string& text, float x, float width, float y, float size, Vec4 colour) {
    engine::ui::Text& t = engine::ui::CreateText(name, &panel.gameObject(), text, size);
    engine::ui::RectTransform& r = t.rectTransform();
    r.anchorMin = r.anchorMax = Vec2(0.5f);
    r.pivot = Vec2(0, 0.5f);
    r.anchoredPosition = Vec2(x, y);
    r.sizeDelta = Vec2(width, kRowHeight);
    t.alignment = engine::ui::TextAnchor::MiddleLeft;
    t.color = colour;
    t.raycastTarget = false;
  };
  const Vec4 white(1), heading(1.0f, 0.8f, 0.3f, 1), grey(0.8f, 0.82f, 0.86f, 1);
  cell("Title", "Controls (F1 closes)", -700, 1400, top, 44, heading);
  const float cols[] = {-700, -40, 360}, widths[] = {640, 390, 340};
  const char* heads[] = {"Action", "Keyboard", "Gamepad"};
  const float headY = top - 70;
  for (int c = 0; c < 3; ++c) cell(std::string("Head") + heads[c], heads[c], cols[c], widths[c], headY, 32, heading);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float y = headY - kRowHeight * static_cast<float>(i + 1);
    const std::string n = std::to_string(i);
    cell("Action" + n, rows[i].Action, cols[0], widths[0], y, 30, white);
    cell("Keys" + n, rows[i].Keyboard, cols[1], widths[1], y, 30, grey);
    cell("Pad" + n, rows[i].Gamepad, cols[2], widths[2], y, 30, grey);
  }
}

void HelpOverlay::Install(engine::Engine& e) {
  e.AddHook(engine::FramePhase::Update, [] {
    if (engine::Engine::Get().input().GetKeyDown("F1")) Toggle();
  });
}
