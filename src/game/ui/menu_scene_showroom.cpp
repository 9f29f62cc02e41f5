// The showroom of the menu's main view: arrows stepping through the cars on the turntable, the lock
// badge of a car not owned, and the workshop.
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/car_menu_show_ui.hpp"
#include "game/ui/menu_scene_parts.hpp"
#include "game/ui/popup_car.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;
using B = UiBuilder;

namespace menu_build {

// Builds the arrows, lock badge and workshop button under "MenuMain", which must already be in
// `canvas`. The new CarMenuShowUI goes on the managers' object, and the order of `models` becomes
// the order of its CarList.
void Showroom(GameObject* canvas, const std::vector<GameObject*>& models) {
  GameObject* view = canvas->Find("MenuMain");
  auto* show = Managers()->AddComponent<CarMenuShowUI>();
  for (GameObject* m : models) show->CarList.push_back(m->GetHandle());

  // Either side of the car, over the free drag area.
  for (const bool next : {false, true}) {
    // Both arrows use the same picture; `next` picks the name, the side, the turn of the icon and
    // the click handler.
    engine::ui::Button& arrow = B::RoundButton(next ? "ButtonNextCar" : "ButtonPrevCar", view, "icon_back",
                                               UiStyle::PanelLight, 104);
    // Mirrored around the centre of the view: x is 560 for next and -560 for previous, both 40
    // below the middle.
    B::Place(engine::ui::RequireRect(arrow.gameObject()), Vec2(0.5f), Vec2(0.5f), Vec2(next ? 560 : -560, -40), Vec2(104));
    if (next) arrow.gameObject().Find("Icon")->transform().SetLocalEulerAngles({0, 0, 180});
    // `next` is captured by value because the loop variable is gone by the time of a click.
    B::OnClick(arrow, [show, next] { next ? show->OnClickNext() : show->OnClickPrev(); });
  }

  // Under the turntable, above the bottom bar: the lock badge (cars not owned) and the workshop.
  RectTransform& row = B::Place(B::Node("ShowroomRow", view), Vec2(0.5f, 0), Vec2(0.5f, 0),
                                Vec2(0, UiStyle::BottomBarHeight + 12), Vec2(1000, 110));
  auto* layout = row.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->spacing = 24;
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  // The children keep their own widths: badge 560, gap 24 and button 300 take 884 of the row's
  // 1000.
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  engine::ui::Image& badge = B::Image("CarLock", &row.gameObject(), "pill", Vec4(0, 0, 0, 0.6f));
  // The badge takes no pointer, so it doesn't block the drag area behind it.
  badge.raycastTarget = false;
  badge.rectTransform().sizeDelta = Vec2(560, 104);
  engine::ui::Image& lock = B::Image("Icon", &badge.gameObject(), "icon_lock", UiStyle::TextMuted);
  B::Place(lock.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(24, 0), Vec2(60));
  engine::ui::Image& coin = B::Image("Coin", &badge.gameObject(), "icon_gold", Vec4(1));
  // The coin starts at 104 and is 44 wide, so it ends at 148; the price text starts at 158, which
  // leaves a gap of 10. Moving or resizing the coin means changing that inset too.
  B::Place(coin.rectTransform(), Vec2(0, 1), Vec2(0, 1), Vec2(104, -8), Vec2(44));
  engine::ui::Text& price = B::Label("TxtPrice", &badge.gameObject(), "", UiStyle::Body, UiStyle::Gold,
                                     engine::ui::TextAnchor::UpperLeft);
  price.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Fill(price.rectTransform(), 158, 0, 16, 6);
  engine::ui::Text& required = B::Label("TxtRequired", &badge.gameObject(), "", UiStyle::Small, UiStyle::TextMuted,
                                        engine::ui::TextAnchor::LowerLeft);
  B::Fill(required.rectTransform(), 104, 10, 16, 0);
  show->CarLock = badge.gameObject().GetHandle();
  badge.gameObject().SetActive(false);  // until the showroom shows its first car
  show->TxtPrice = price.GetHandle<engine::ui::Text>();
  show->TxtRequired = required.GetHandle<engine::ui::Text>();

  engine::ui::Button& workshop = B::Button("ButtonWorkshop", &row.gameObject(), "WORKSHOP", UiStyle::Blue, Vec2(300, 96));
  B::OnClick(workshop, [] {
    // The popup is looked up at the click, not while building, so it may be created after this
    // button; without one the click does nothing.
    if (PopupCar* popup = PopupCar::InstanceIfExists()) popup->Show();
  });
}

}  // namespace menu_build
