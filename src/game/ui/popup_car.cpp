/*
 * Runs the workshop, where the player looks through the cars, buys one with gold or takes an owned
 * one into use. Selected redraws the popup for one car from the stored data, and opening, the
 * arrows, a purchase and a change of car all go through it. The arrows switch the turntable's
 * models alone, while buying and equipping also tell the showroom. Closing has the showroom put
 * its own car back.
 */
#include "game/ui/popup_car.hpp"

#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_models.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/button_purchase_ui.hpp"
#include "game/ui/car_menu_show_ui.hpp"
#include "game/ui/gold_ui.hpp"
#include "game/ui/new_panel_car.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using B = UiBuilder;

namespace {
// Handles to nodes take this overload and handles to components the template below; both skip an
// empty one, so the callers need no check of their own.
void SetActive(const engine::Handle<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
template <typename T>
void SetActive(const engine::Handle<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}
}  // namespace

void PopupCar::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  const CarMenuShowUI* showroom = CarMenuShowUI::InstanceIfExists();
  Selected(showroom ? showroom->Index() : CarModels::GetCarData().CarActive);
  SoundUtils::Door();
  for (auto& e : EffectList) SetActive(e, false);
}

// Hides the five choice nodes first and then shows those of one case, so nothing is left from the
// car before. An id without a configuration keeps just the name and balances. Nothing is stored
// here apart from the shown id.
void PopupCar::Selected(int id) {
  _id = id;
  SetActive(PanelEquip, false);
  SetActive(ButtonBuy, false);
  SetActive(ButtonEquip, false);
  SetActive(LockIcon, false);
  SetActive(TxtLevelRequired, false);
  for (std::size_t i = 0; i < Cars.size(); ++i) SetActive(Cars[i], static_cast<int>(i) == id);
  if (TxtCarName) TxtCarName->text = New_PanelCar::CarName(id);
  if (TxtGold) TxtGold->text = std::to_string(PlayerModels::GetPlayerData().Gold);
  if (TxtKey) TxtKey->text = "Car Key: " + std::to_string(PlayerModels::GetPlayerData().Key);
  const CarConfig* car = CarModels::GetCarConfig(id);
  if (!car) return;
  // Asked before ownership, so the car in use shows IN USE and no EQUIP button.
  if (CarModels::GetCarData().CarActive == id) {
    SetActive(PanelEquip, true);
  } else if (CarModels::IsBuy(id)) {
    SetActive(ButtonEquip, true);
    if (ButtonActionUI* equip = ButtonEquip.Get()) equip->OnClick([this, id] { Equip(id); });
  } else {
    SetActive(LockIcon, true);
    if (TxtLevelRequired) {
      TxtLevelRequired->gameObject().SetActive(true);
      // With LevelRequireAds 12, a highest level of 11 names level 12 as the condition, and 12
      // points to the garage.
      TxtLevelRequired->text = PlayerModels::GetPlayerData().ParkingMaxLevel >= car->LevelRequireAds
                                   ? "OR UNLOCK IT WITH A VIDEO IN THE GARAGE"
                                   : "VIDEO UNLOCK FROM LEVEL " + std::to_string(car->LevelRequireAds);
    }
    // A price of 0 means the car is not sold for gold: the lock and its line stay, without a buy
    // button.
    if (car->Gold > 0)
      if (ButtonPurchaseUI* buy = ButtonBuy.Get()) {
        buy->gameObject().SetActive(true);
        buy->Show(car->Gold).OnClick([this, id] { Buy(id); });
      }
  }
}

void PopupCar::Buy(int id) {
  const CarConfig* car = CarModels::GetCarConfig(id);
  // Ownership is tested again at the press, so a second press on the button charges nothing.
  if (!car || CarModels::IsBuy(id)) return;
  if (!GoldUI::Afford(car->Gold)) return;
  if (GoldUI* counter = GoldUI::InstanceIfExists()) counter->UpdateGold(-car->Gold);
  UnLockCar(id);
}

void PopupCar::UnLockCar(int id) {
  SoundUtils::Audience();
  for (auto& e : EffectList) {
    // Off and on again, so an effect still showing from an earlier buy plays from its start.
    SetActive(e, false);
    SetActive(e, true);
  }
  // Restarting by name drops the wait of an earlier purchase, which would cut the new effects
  // short.
  RestartCoroutine("effects", HideEffects());
  // Recorded before Selected runs, because that reads the ownership to choose what to show.
  CarModels::Buy(id);
  Selected(id);
  if (CarMenuShowUI* showroom = CarMenuShowUI::InstanceIfExists()) showroom->Show(id);
}

engine::Routine PopupCar::HideEffects() {
  co_await engine::WaitSeconds{1.5};
  for (auto& e : EffectList) SetActive(e, false);
}

void PopupCar::Equip(int id) {
  CarModels::Equip(id);
  Selected(id);
  if (CarMenuShowUI* showroom = CarMenuShowUI::InstanceIfExists()) showroom->Show(id);
  SoundUtils::Horn();
}

// Wraps round: with 5 cars, one step back from 0 gives 4, and OnClickNext goes from 4 to 0.
void PopupCar::OnClickPrev() { Selected(_id - 1 < 0 ? static_cast<int>(Cars.size()) - 1 : _id - 1); }

void PopupCar::OnClickNext() { Selected(_id + 1 >= static_cast<int>(Cars.size()) ? 0 : _id + 1); }

void PopupCar::Hide() {
  // The arrows may have left another model on the turntable, while the showroom's index still
  // names its own car.
  if (CarMenuShowUI* showroom = CarMenuShowUI::InstanceIfExists()) showroom->Show(showroom->Index());
  if (auto* base = PopupBase.Get()) base->Hide();
}

PopupCar& PopupCar::Create(GameObject* canvas, const std::vector<GameObject*>& models) {
  // A card at the right, so the car on the turntable stays in view beside it.
  PopupLayout p = PopupLayout::Build("PopupCar", canvas, Vec2(680, 900), "WORKSHOP", UiStyle::Blue, true);
  engine::ui::RequireRect(*p.Panel).anchoredPosition = Vec2(570, -20);
  p.Fade->GetComponent<engine::ui::Image>()->color = Vec4(0, 0, 0, 0.25f);
  auto* popup = p.Root->AddComponent<PopupCar>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  // The position in this list is the car id, so the models must come in id order.
  for (GameObject* m : models) popup->Cars.push_back(m->GetHandle());
  auto h = popup->GetHandle<PopupCar>();
  // Button handlers reach the popup through a handle and do nothing once it is gone.
  auto on = [h](void (PopupCar::*fn)()) {
    return [h, fn] {
      if (PopupCar* c = h.Get()) (c->*fn)();
    };
  };
  auto label = [&](const std::string& name, const std::string& text, float size, Vec4 color, float y) -> engine::ui::Text& {
    engine::ui::Text& t = B::Label(name, p.Body, text, size, color);
    t.fontStyle = engine::ui::Text::FontStyle::Bold;
    B::Place(t.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, y), Vec2(580, size + 16));
    return t;
  };
  popup->TxtCarName = label("TxtCarName", "", UiStyle::Body, UiStyle::Orange, 0).GetHandle<engine::ui::Text>();
  engine::ui::Button& prev = B::RoundButton("ButtonPrev", p.Body, "icon_back", UiStyle::PanelLight, 80);
  B::Place(engine::ui::RequireRect(prev.gameObject()), Vec2(0, 1), Vec2(0, 1), Vec2(0, 0), Vec2(80));
  B::OnClick(prev, on(&PopupCar::OnClickPrev));
  engine::ui::Button& next = B::RoundButton("ButtonNext", p.Body, "icon_back", UiStyle::PanelLight, 80);
  B::Place(engine::ui::RequireRect(next.gameObject()), Vec2(1, 1), Vec2(1, 1), Vec2(0, 0), Vec2(80));
  // The same back arrow, turned half round to point the other way.
  next.gameObject().Find("Icon")->transform().SetLocalEulerAngles({0, 0, 180});
  B::OnClick(next, on(&PopupCar::OnClickNext));
  popup->TxtGold = label("TxtGold", "0", UiStyle::Body, UiStyle::Gold, -110).GetHandle<engine::ui::Text>();
  // Hung on the gold text, the coin spans -118 to -70 from its centre.
  engine::ui::Image& coin = B::Image("Coin", &popup->TxtGold->gameObject(), "icon_gold", Vec4(1));
  B::Place(coin.rectTransform(), Vec2(0.5f), Vec2(1, 0.5f), Vec2(-70, 0), Vec2(48));
  popup->TxtKey = label("TxtKey", "Car Key: 0", UiStyle::Label, UiStyle::TextMuted, -170).GetHandle<engine::ui::Text>();

  engine::ui::Image& lock = B::Image("LockIcon", p.Body, "icon_lock", UiStyle::TextMuted);
  B::Place(lock.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -240), Vec2(90));
  popup->LockIcon = lock.gameObject().GetHandle();
  engine::ui::Text& required = label("TxtLevelRequired", "", UiStyle::Small, UiStyle::TextMuted, -350);
  popup->TxtLevelRequired = required.GetHandle<engine::ui::Text>();
  // Shares the lock's place, since Selected shows one of them at most.
  engine::ui::Text& equipped = label("PanelEquip", "IN USE", UiStyle::Heading, UiStyle::Green, -260);
  popup->PanelEquip = equipped.gameObject().GetHandle();
  // Overlaps the unlock line, which Selected hides once the car is owned.
  engine::ui::Text& newCar = label("TxtNewCar", "NEW CAR!", UiStyle::Heading, UiStyle::Gold, -330);
  newCar.gameObject().SetActive(false);
  popup->EffectList.push_back(newCar.gameObject().GetHandle());

  engine::ui::Button& buy = B::Button("ButtonBuy", p.Buttons, "0", UiStyle::Green, Vec2(320, UiStyle::ButtonHeight), "icon_gold");
  auto* purchase = buy.gameObject().AddComponent<ButtonPurchaseUI>();
  purchase->TxtGold = buy.gameObject().Find("Text")->GetComponent<engine::ui::Text>()->GetHandle<engine::ui::Text>();
  popup->ButtonBuy = purchase->GetHandle<ButtonPurchaseUI>();
  engine::ui::Button& equip = p.AddButton("ButtonEquip", "EQUIP", UiStyle::Blue);
  popup->ButtonEquip = equip.gameObject().AddComponent<ButtonActionUI>()->GetHandle<ButtonActionUI>();
  // The pad starts on whichever of the two is offered.
  buy.navigation.isDefault = equip.navigation.isDefault = true;
  // Bound to PopupCar's own Hide, as hiding just the frame would leave the turntable on the last
  // car looked at.
  B::OnClick(*p.Close, on(&PopupCar::Hide));
  return *popup;
}
