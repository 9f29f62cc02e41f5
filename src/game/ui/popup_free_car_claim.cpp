/*
 * Presents a newly gained car using pictures prepared in advance, one hidden slot for each entry
 * of the free-car table. Show takes a car id, reveals the slot whose Id matches, hides the others
 * and plays the burst effect. The pictures share one position, so a single visible slot is what
 * keeps them from overlapping.
 */
#include "game/ui/popup_free_car_claim.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/free_car_models.hpp"
#include "game/ui/car_picture.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/reward_burst.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;

void PopupFreeCar_Claim::Show(int id) {
  if (auto* base = PopupBase.Get()) base->Show();
  // Sets every slot each time, which also hides the car of an earlier claim. An id absent from the
  // table leaves all slots hidden, and the popup opens without a picture.
  for (const auto& s : Slots)
    if (CarClaimSlot* slot = s.Get()) slot->gameObject().SetActive(slot->Id == id);
  if (auto* fx = gameObject().GetComponentInChildren<RewardBurst>(true)) fx->Play(false);
}

void PopupFreeCar_Claim::OnClickExit() {
  if (auto* base = PopupBase.Get()) base->Exit();
}

PopupFreeCar_Claim& PopupFreeCar_Claim::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupFreeCar_Claim", canvas, Vec2(1000, 700), "NEW CAR!", UiStyle::Gold, false);
  auto* popup = p.Root->AddComponent<PopupFreeCar_Claim>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupFreeCar_Claim>();
  engine::GameObject* fx = UiBuilder::Of(
      UiBuilder::Place(UiBuilder::Node("Effect", p.Body), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(10)));
  fx->AddComponent<RewardBurst>();
  for (const FreeCarConfig& offer : FreeCarModels::DataList()) {
    engine::ui::Image& car = UiBuilder::Image("Car_" + std::to_string(offer.CarId), p.Body, "", Vec4(1));
    car.raycastTarget = false;
    UiBuilder::Place(car.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, 10), Vec2(600, 300));
    // The picture is set once here, because a slot keeps its car for good; Show only toggles
    // visibility.
    ShowCarPicture(&car, offer.CarId);
    auto* slot = car.gameObject().AddComponent<CarClaimSlot>();
    slot->Id = offer.CarId;
    popup->Slots.push_back(slot->GetHandle<CarClaimSlot>());
    car.gameObject().SetActive(false);
  }
  // The effect node was created before the cars, so it is moved behind them in sibling order: with
  // four children its index becomes 3. This has to stay after the loop, or later cars would follow
  // it.
  fx->SetSiblingIndex(static_cast<int>(p.Body->ChildCount()) - 1);
  engine::ui::Button& ok = p.AddButton("ButtonExit", "GREAT!", UiStyle::Green);
  // The one button wired here answers both confirm and cancel on a pad, so either press leaves the
  // popup.
  ok.navigation.isDefault = true;
  ok.navigation.isCancel = true;
  UiBuilder::OnClick(ok, [h] {
    if (PopupFreeCar_Claim* c = h.Get()) c->OnClickExit();
  });
  return *popup;
}
