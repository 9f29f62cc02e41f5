/*
 * Lets the player give each driving action a new key. OnClickChange stores the action in _waiting,
 * and Update then watches the keyboard and hands the first usable key to KeyBindings::Rebind.
 * Rebind answers with an empty text or a reason for refusing, which goes to the status line. The
 * key labels are rewritten by Refresh and rely on having been created in the order of
 * KeyBindings::All().
 */
#include "game/ui/popup_key_binding.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;
using B = UiBuilder;

namespace {
constexpr float kColumnWidth = 760;
constexpr float kRowHeight = 62;
constexpr const char* kHint = "PICK AN ACTION, THEN PRESS ITS NEW KEY";

}  // namespace

void PopupKeyBinding::Show() {
  SoundUtils::PopupShow();
  // Drops a request left from before, so that a key pressed in the newly opened popup does not
  // change a binding.
  _waiting.reset();
  if (auto* base = PopupBase.Get()) base->Show();
  Refresh();
  Status(kHint);
}

void PopupKeyBinding::Hide() {
  _waiting.reset();
  if (auto* base = PopupBase.Get()) base->Hide();
}

void PopupKeyBinding::OnClickChange(DriveAction action) {
  // A click on another row while one is waiting simply replaces the action.
  _waiting = action;
  _armed = false;
  Status("PRESS THE NEW KEY FOR " + std::string(KeyBindings::Of(action).Title) + "  (ESCAPE: KEEP IT)");
}

void PopupKeyBinding::OnClickDefaults() {
  // Ends a pending change first; otherwise the next key pressed would at once replace one of the
  // restored defaults.
  _waiting.reset();
  KeyBindings::ResetAll();
  Refresh();
  Status("EVERY KEY IS BACK TO ITS DEFAULT");
}

void PopupKeyBinding::Update() {
  if (!_waiting) return;
  // The first update after the click only arms the wait. Without this skipped frame, a key used to
  // press CHANGE could be taken as the new binding.
  if (!_armed) {
    _armed = true;
    return;
  }
  for (const std::string& key : engine::Engine::Get().input().KeysDown()) {
    // Names that begin with "Pad" are passed over and the wait goes on; rfind from position 0
    // matches at the start only.
    if (key.rfind("Pad", 0) == 0) continue;
    // Copied out because the reset on the next line empties _waiting. The wait ends here whatever
    // the key is, so after a refusal the player has to press CHANGE again.
    const DriveAction action = *_waiting;
    _waiting.reset();
    if (key == "Escape") {
      Status(kHint);
      return;
    }
    const std::string refused = KeyBindings::Rebind(action, key);
    Refresh();
    Status(refused.empty() ? std::string(KeyBindings::Of(action).Title) + " IS NOW " + key : refused);
    // One key settles the request, even when several went down in the same frame.
    return;
  }
}

void PopupKeyBinding::Refresh() {
  const auto& all = KeyBindings::All();
  // Bounded by both lists, so it also holds when there are fewer labels than actions.
  for (std::size_t i = 0; i < all.size() && i < TxtKeys.size(); ++i) {
    if (!TxtKeys[i]) continue;
    // Must not be null: an empty text means no fixed key. Otherwise it follows the chosen one, as
    // in "A / B" for key A and fixed key B.
    const char* fixed = all[i].FixedKey;
    TxtKeys[i]->text = KeyBindings::Key(all[i].Action) + (*fixed ? std::string(" / ") + fixed : "");
  }
}

void PopupKeyBinding::Status(const std::string& text) {
  if (TxtStatus) TxtStatus->text = text;
}

PopupKeyBinding& PopupKeyBinding::Create(GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupKeyBinding", canvas, Vec2(1760, 1000), "KEYS", UiStyle::Blue, true);
  auto* popup = p.Root->AddComponent<PopupKeyBinding>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupKeyBinding>();
  const auto& all = KeyBindings::All();
  // Rounds up, so an odd count puts the extra row on the left: 9 actions give 5 and 4, 8 give 4
  // and 4.
  const std::size_t half = (all.size() + 1) / 2;
  GameObject* columns[] = {B::Column("ColumnLeft", p.Body, 0, kColumnWidth, 4, 70), B::Column("ColumnRight", p.Body, 1, kColumnWidth, 4, 70)};
  for (std::size_t i = 0; i < all.size(); ++i) {
    const KeyBinding& b = all[i];
    engine::ui::Image& bg = B::Image(b.Name, columns[i < half ? 0 : 1], "pill", Vec4(1, 1, 1, 0.06f));
    bg.raycastTarget = false;
    bg.rectTransform().sizeDelta = Vec2(kColumnWidth, kRowHeight);
    GameObject* row = &bg.gameObject();
    engine::ui::Text& title = B::Label("TxtTitle", row, b.Title, UiStyle::Small + 2, UiStyle::TextLight,
                                       engine::ui::TextAnchor::MiddleLeft);
    title.fontStyle = engine::ui::Text::FontStyle::Bold;
    B::Place(title.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(24, 0), Vec2(300, kRowHeight));
    engine::ui::Text& key = B::Label("TxtKey", row, "", UiStyle::Small + 2, UiStyle::Orange);
    key.fontStyle = engine::ui::Text::FontStyle::Bold;
    B::Place(key.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(330, 0), Vec2(220, kRowHeight));
    // Pushed in loop order, which ties each label to its action by index. The text stays empty
    // until Show calls Refresh.
    popup->TxtKeys.push_back(key.GetHandle<engine::ui::Text>());
    engine::ui::Button& change = B::Button("ButtonChange", row, "CHANGE", UiStyle::PanelLight, Vec2(180, 54));
    B::Place(engine::ui::RequireRect(change.gameObject()), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-12, 0), Vec2(180, 54));
    B::OnClick(change, [h, action = b.Action] {
      if (PopupKeyBinding* k = h.Get()) k->OnClickChange(action);
    });
  }
  engine::ui::Text& status = B::Label("TxtStatus", p.Body, kHint, UiStyle::Label, UiStyle::Gold);
  B::Place(status.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 0), Vec2(1600, 60));
  popup->TxtStatus = status.GetHandle<engine::ui::Text>();

  B::OnClick(p.AddButton("ButtonDefaults", "DEFAULTS", UiStyle::Orange), [h] {
    if (PopupKeyBinding* k = h.Get()) k->OnClickDefaults();
  });
  auto hide = [h] {
    if (PopupKeyBinding* k = h.Get()) k->Hide();
  };
  engine::ui::Button& ok = p.AddButton("ButtonOk", "OK", UiStyle::Green);
  B::OnClick(ok, hide);
  ok.navigation.isDefault = true;
  // Close can be used unchecked because the layout above was asked for a close button.
  B::OnClick(*p.Close, hide);
  return *popup;
}
