#include "game/ui/save_banner.hpp"

#include "engine/prefs_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

std::string SaveBanner::MessageFor(const std::string& problem) {
  return problem.empty() ? "" : "PROGRESS IS NOT SAVED: " + problem;
}

void SaveBanner::Start() { Refresh(); }

// A write can fail while the menu is open (the disk fills up), so the banner follows the store.
void SaveBanner::Update() { Refresh(); }

void SaveBanner::Refresh() {
  const std::string message = MessageFor(engine::PlayerPrefs::Problem());
  if (message == _shown) return;
  _shown = message;
  if (auto* t = TxtMessage.Get()) t->text = message;
  if (auto* p = Panel.Get()) p->SetActive(!message.empty());
}

SaveBanner& SaveBanner::Create(engine::GameObject* canvas, engine::GameObject* owner) {
  engine::ui::Image& bg = UiBuilder::Image("SaveBanner", canvas, "pill", UiStyle::Red);
  bg.raycastTarget = false;
  // Under the top bar, right of the game's title: seen at once, clear of every button.
  UiBuilder::Place(bg.rectTransform(), Vec2(1, 1), Vec2(1, 1), Vec2(-30, -UiStyle::TopBarHeight - 12),
                   Vec2(1300, 70));
  engine::ui::Text& text = UiBuilder::Label("TxtMessage", &bg.gameObject(), "", UiStyle::Body * 0.7f, UiStyle::TextLight);
  text.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Fill(text.rectTransform(), 30, 0, 30, 0);
  bg.gameObject().SetActive(false);
  auto* banner = owner->AddComponent<SaveBanner>();
  banner->Panel = bg.gameObject().GetHandle();
  banner->TxtMessage = text.GetHandle<engine::ui::Text>();
  banner->Refresh();  // up from the menu's first frame
  return *banner;
}
