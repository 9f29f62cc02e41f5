/*
 * Shows one message at a time in a pill above the bottom bar and hides it after a delay. Create
 * builds the hidden node and wires the component, Start shows a message left waiting, and Tell is
 * the way in for code that has no toast at hand. Each of these messages passes through Show.
 */
#include "game/ui/menu_toast.hpp"

#include "engine/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ui/menu_notice.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/framework/ui_style.hpp"

using engine::Vec2;

void MenuToast::Start() {
  if (const std::string waiting = MenuNotice::Take(); !waiting.empty()) Show(waiting);
}

void MenuToast::Show(const std::string& message) {
  if (auto* t = TxtMessage.Get()) t->text = message;
  if (auto* p = Panel.Get()) p->SetActive(true);
  // Restarting drops the earlier countdown: with 3 seconds, a message at 0 s replaced at 2 s stays
  // until 5 s.
  RestartCoroutine("HideLater", HideLater());
}

void MenuToast::Tell(const std::string& message) {
  if (MenuToast* toast = InstanceIfExists())
    toast->Show(message);
  else
    engine::Log::Info("menu: " + message);
}

engine::Routine MenuToast::HideLater() {
  co_await engine::WaitSeconds{ShowSeconds};
  if (auto* p = Panel.Get()) p->SetActive(false);
}

MenuToast& MenuToast::Create(engine::GameObject* canvas, engine::GameObject* owner) {
  engine::ui::Image& bg = UiBuilder::Image("Toast", canvas, "pill", engine::Vec4(0, 0, 0, 0.78f));
  bg.raycastTarget = false;
  // Just above the bottom bar: clear of its buttons, the top bar and the grid's tabs.
  UiBuilder::Place(bg.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, UiStyle::BottomBarHeight + 40),
                   Vec2(1100, 110));
  engine::ui::Text& text = UiBuilder::Label("TxtMessage", &bg.gameObject(), "", UiStyle::Body, UiStyle::TextLight);
  text.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Fill(text.rectTransform(), 30, 0, 30, 0);
  bg.gameObject().SetActive(false);
  // The component sits on `owner`, not on the toast's node, so hiding the node leaves the
  // countdown's component alone.
  auto* toast = owner->AddComponent<MenuToast>();
  toast->Panel = bg.gameObject().GetHandle();
  toast->TxtMessage = text.GetHandle<engine::ui::Text>();
  return *toast;
}
