/*
 * Builds and refreshes a table of controls on its own canvas and follows the device the player
 * uses. The hook added by Install runs every frame: it works out the device, lets F1 call Toggle,
 * and otherwise calls Refresh when the device changes while the help shows. The first Toggle
 * builds the table, and later ones only hide it or refresh and show it. Build and Refresh share no
 * pointers to the cells; they meet through object names made from kCellNames and the row number,
 * so both must form those names alike.
 */
#include "game/ui/help_overlay.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/control_prompt.hpp"
#include "game/data/key_bindings.hpp"

using engine::Vec2;
using engine::Vec4;

namespace {
constexpr int kSortingOrder = 1000;  // above the game's canvases and popups
constexpr float kRowHeight = 44;
constexpr int kColumns = 4;
// The index in this array is the column number that kCellNames, CellOf and the layout arrays in
// Build also use, so a column is moved or added in all of them together.
const char* const kHeads[kColumns] = {"Action", "Keyboard", "Gamepad", "On screen"};
// The cell names of a row, column by column.
const char* const kCellNames[kColumns] = {"Action", "Keys", "Pad", "Screen"};
const engine::Vec4 kHeading(1.0f, 0.8f, 0.3f, 1), kInUse(1), kOther(0.55f, 0.57f, 0.6f, 1);

std::string CellOf(const HelpBinding& row, int column) {
  switch (column) {
    case 0: return row.Action;
    case 1: return row.Keyboard;
    case 2: return row.Gamepad;
    default: return row.OnScreen;
  }
}
}  // namespace

// The result is a snapshot: with W bound to Gas the first row reads "W or Up", and a later
// rebinding shows only after another call. The number of rows does not depend on the bindings,
// which lets Refresh reuse the cells Build made.
std::vector<HelpBinding> HelpOverlay::Bindings() {
  // The driving keys are the player's (KeyBindings); the pad's buttons and on-screen controls
  // are the ones the tutorial hints name (ControlPrompt); the rest are fixed.
  auto key = [](DriveAction a) { return KeyBindings::Key(a); };
  auto pad = [](DriveAction a) { return ControlPrompt::PadButton(a); };
  auto screen = [](DriveAction a) { return ControlPrompt::OnScreenControl(a); };
  return {
      {"Gas", key(DriveAction::Gas) + " or Up", pad(DriveAction::Gas), screen(DriveAction::Gas)},
      {"Brake", key(DriveAction::Brake) + " or Down", pad(DriveAction::Brake), screen(DriveAction::Brake)},
      {"Steer", key(DriveAction::SteerLeft) + " / " + key(DriveAction::SteerRight), "Left stick", "Steering wheel"},
      {"Gear lever P, R, N, D",
       key(DriveAction::GearP) + ", " + key(DriveAction::GearR) + ", " + key(DriveAction::GearN) + ", " +
           key(DriveAction::GearD),
       "D-pad up / down", "Gear lever"},
      {"Engine start / stop", key(DriveAction::Engine), pad(DriveAction::Engine), screen(DriveAction::Engine)},
      {"Left / right signal", key(DriveAction::SignalLeft) + " / " + key(DriveAction::SignalRight),
       pad(DriveAction::SignalLeft) + " / " + pad(DriveAction::SignalRight), "Signal buttons"},
      {"Hazard lights", key(DriveAction::Hazard), pad(DriveAction::Hazard), screen(DriveAction::Hazard)},
      {"Head lights", key(DriveAction::HeadLight), pad(DriveAction::HeadLight), screen(DriveAction::HeadLight)},
      {"Next camera view", key(DriveAction::Camera), pad(DriveAction::Camera), screen(DriveAction::Camera)},
      {"Zoom out / back (chase views)", key(DriveAction::Zoom), "A", "Zoom button"},
      {"Look left / right (driver's seat)", key(DriveAction::LookLeft) + " / " + key(DriveAction::LookRight) + " (hold)",
       "Right stick", "Hold a look button"},
      {"Turn the orbit view", "drag the screen", "Right stick", "Drag the screen"},
      {"Mirror adjust panel (driver's seat)", key(DriveAction::Mirror), "-", "Mirror button"},
      {"Pause", "Escape", "Back", "Pause button"},
      {"Full screen", "F11", "-", "-"},
      {"This help", "F1", "-", "-"},
      {"Menus and popups: move", "Arrow keys", "D-pad / left stick", "-"},
      {"Menus and popups: press", "Return / Space", "A", "Click or tap it"},
      {"Menus and popups: back", "Escape", "B / Back", "Back or close button"},
  };
}

const char* HelpOverlay::ColumnOf(engine::InputDevice device) {
  switch (device) {
    case engine::InputDevice::Keyboard: return kHeads[1];
    case engine::InputDevice::Pad: return kHeads[2];
    case engine::InputDevice::Mouse:
    case engine::InputDevice::Touch: break;
  }
  // Mouse and touch share the on-screen column.
  return kHeads[3];
}

// The search has to find a hidden overlay too, or Toggle would build a second one instead of
// showing the first.
HelpOverlay* HelpOverlay::Find() { return engine::Engine::Get().FindObjectOfType<HelpOverlay>(true); }

bool HelpOverlay::IsShown() {
  HelpOverlay* h = Find();
  return h && h->gameObject().activeInHierarchy();
}

void HelpOverlay::Toggle(engine::InputDevice inUse) {
  if (HelpOverlay* h = Find()) {
    const bool show = !h->gameObject().activeSelf();
    // Keys rebound since the help was built show as they are now.
    if (show) h->Refresh(inUse);
    h->gameObject().SetActive(show);
    return;
  }
  engine::ui::Canvas& canvas = engine::ui::CreateCanvas("HelpOverlay", kSortingOrder);
  canvas.gameObject().DontDestroyOnLoad();
  HelpOverlay* help = canvas.gameObject().AddComponent<HelpOverlay>();
  help->Build();
  help->Refresh(inUse);
}

void HelpOverlay::Refresh(engine::InputDevice inUse) {
  // Held as a std::string so that the comparison with kHeads below compares characters, not
  // pointers.
  const std::string used = ColumnOf(inUse);
  // Gives null for a missing object or one without a Text, and the callers then skip that cell.
  // Row 0's keyboard cell, for example, is "Panel/Keys0".
  auto text = [&](const std::string& path) -> engine::ui::Text* {
    engine::GameObject* o = gameObject().Find("Panel/" + path);
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
  };
  if (engine::ui::Text* title = text("Title")) title->text = "Controls: " + used + " in use (F1 closes)";
  const auto rows = Bindings();
  // Column 0 is left out: the action names do not change with bindings or device and keep the
  // colours Build gave them.
  for (int c = 1; c < kColumns; ++c) {
    const bool picked = used == kHeads[c];
    if (engine::ui::Text* head = text(std::string("Head") + kCellNames[c])) head->color = picked ? kHeading : kOther;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (engine::ui::Text* cell = text(kCellNames[c] + std::to_string(i))) {
        cell->text = CellOf(rows[i], c);
        cell->color = picked ? kInUse : kOther;
      }
  }
}

void HelpOverlay::Build() {
  // Binding the returned temporary to a const reference keeps it alive to the end of the method.
  const auto& rows = Bindings();
  engine::ui::Image& panel = engine::ui::CreateImage("Panel", &gameObject(), "panel", Vec4(0.05f, 0.06f, 0.08f, 0.92f));
  engine::ui::RectTransform& rt = panel.rectTransform();
  rt.anchorMin = rt.anchorMax = Vec2(0.5f);
  rt.pivot = Vec2(0.5f);
  // One row more than the bindings makes room for the headings: 19 bindings give 150 + 44 * 20 =
  // 1030.
  rt.sizeDelta = Vec2(1820, 150 + kRowHeight * static_cast<float>(rows.size() + 1));
  // The help only informs: presses go through to the game under it.
  panel.raycastTarget = false;
  // Positions are measured from the panel's centre with y upwards. At a height of 1030, top is 515
  // - 60 = 455, the headings sit at 385, the first row at 341 and the last at -451, inside the
  // lower edge at -515.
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
  cell("Title", "Controls (F1 closes)", -880, 1760, top, 44, kHeading);
  // Left edges and widths, with 10 units between columns: -880 + 540 ends at -340 and the next
  // starts at -330. The last ends at 420 + 460 = 880, within the panel's half width of 910.
  const float cols[kColumns] = {-880, -330, 80, 420}, widths[kColumns] = {540, 400, 330, 460};
  const float headY = top - 70;
  for (int c = 0; c < kColumns; ++c)
    cell(std::string("Head") + kCellNames[c], kHeads[c], cols[c], widths[c], headY, 32, kHeading);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const float y = headY - kRowHeight * static_cast<float>(i + 1);
    for (int c = 0; c < kColumns; ++c)
      cell(kCellNames[c] + std::to_string(i), CellOf(rows[i], c), cols[c], widths[c], y, 30, c == 0 ? kInUse : kOther);
  }
}

void HelpOverlay::Install(engine::Engine& e) {
  // The device the player drives with: F1 itself is a key and must not turn a pad or touch
  // player's help into the keyboard's, so a frame whose only press is F1 leaves it as it was.
  struct DeviceInUse {
    engine::InputDevice Seen, InUse;
  };
  const engine::InputDevice now = e.input().LastDevice();
  // The device state lives in the lambda's own capture, so it lasts from frame to frame; changing
  // it needs `mutable`.
  e.AddHook(engine::FramePhase::Update, [device = DeviceInUse{now, now}]() mutable {
    const engine::Input& input = engine::Engine::Get().input();
    const engine::InputDevice last = input.LastDevice();
    const bool f1 = input.GetKeyDown("F1");
    // F1 itself counts as one pressed key, so with F1 down there must be at least two.
    const bool otherKeys = input.KeysDown().size() > (f1 ? 1u : 0u);
    const engine::InputDevice before = device.InUse;
    // After a lone F1, Seen may already be the keyboard while InUse is still the pad. The next
    // driving key then brings no change of device, and only the otherKeys test catches it.
    if (otherKeys || (!f1 && last != device.Seen)) device.InUse = last;
    // Updated even when InUse is not, so the device change F1 caused is not taken for a new one in
    // the next frame.
    device.Seen = last;
    if (f1) {
      Toggle(device.InUse);
    } else if (device.InUse != before && IsShown()) {
      // IsShown has just found the overlay, so Find is not null here.
      Find()->Refresh(device.InUse);
    }
  });
}
