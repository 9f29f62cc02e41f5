// The car screen of the menu: the strip of cars, the choice to buy, unlock or equip, and the buy effects.
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/car_models.hpp"
#include "game/ads/ad_view_space.hpp"
#include "game/ui/car_slot.hpp"
#include "game/ui/button_scale_ui.hpp"
#include "game/ui/kest_ui_animation.hpp"
#include "game/ui/menu_scene_parts.hpp"
#include "game/ui/new_panel_bottom.hpp"
#include "game/ui/new_panel_car.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/framework/ui_style.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::RectTransform;
using B = UiBuilder;

namespace menu_build {
namespace {
// Used twice: as the strip's height and in the offset of the choice row above it. That row's
// bottom edge sits at 24 + 210 + 28 = 262, so raising this value moves the row up with the strip.
constexpr float kStripHeight = 210;
constexpr Vec2 kSlot{240, 170};

// Builds one car's tile and returns its component with the parts already handed over. The id goes
// only into the object's name here; what ties a tile to its car in CarPanel is its position in
// ui->Slots.
CarSlot& Slot(GameObject* content, int id) {
  engine::ui::Image& bg = B::Image("Car_" + std::to_string(id), content, "button", UiStyle::PanelLight);
  bg.rectTransform().sizeDelta = kSlot;
  GameObject* g = &bg.gameObject();
  auto* btn = g->AddComponent<engine::ui::Button>();
  btn->targetGraphic = bg.GetHandle<engine::ui::Graphic>();
  g->AddComponent<ButtonScaleUI>()->NoSound = true;
  auto* slot = g->AddComponent<CarSlot>();
  engine::ui::Image& frame = B::Image("ActivePanel", g, "frame", UiStyle::Orange);
  // The frame, icon, lock, tick disc and text box are laid over the button's own background. Parts
  // marked as no raycast target leave the pointer to that background, so the frame's overhang
  // doesn't widen the press area.
  frame.raycastTarget = false;
  // Negative insets push the frame 6 units past the tile on each side, so it is 252 x 182 around a
  // 240 x 170 tile.
  B::Fill(frame.rectTransform(), -6, -6, -6, -6);
  engine::ui::Image& icon = B::Image("CarIcon", g, "", Vec4(1));
  icon.raycastTarget = false;
  // Hung from the top edge, the icon covers 18 to 113 of the tile's 170 units and leaves the
  // lowest 57 for TxtInfo.
  B::Place(icon.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -18), Vec2(190, 95));
  engine::ui::Image& lock = B::Image("LockIcon", g, "icon_lock", UiStyle::TextMuted);
  lock.raycastTarget = false;
  B::Place(lock.rectTransform(), Vec2(1, 1), Vec2(1, 1), Vec2(-12, -10), Vec2(40));
  engine::ui::Image& tick = B::Image("TickIcon", g, "round_button", UiStyle::Green);
  tick.raycastTarget = false;
  B::Place(tick.rectTransform(), Vec2(1, 1), Vec2(1, 1), Vec2(-8, -8), Vec2(48));
  B::Image("Icon", &tick.gameObject(), "icon_tick", Vec4(1)).rectTransform().sizeDelta = Vec2(30);
  engine::ui::Text& info = B::Label("TxtInfo", g, "", UiStyle::Small, UiStyle::Gold, engine::ui::TextAnchor::LowerCenter);
  info.fontStyle = engine::ui::Text::FontStyle::Bold;
  // The insets run left, bottom, right, top: the text is aligned to the bottom of a box that
  // starts 22 above the tile's lower edge.
  B::Fill(info.rectTransform(), 6, 22, 6, 0);
  slot->CarIcon = icon.GetHandle<engine::ui::Image>();
  slot->LockIcon = lock.gameObject().GetHandle();
  slot->TickIcon = tick.gameObject().GetHandle();
  slot->ActivePanel = frame.gameObject().GetHandle();
  slot->TxtInfo = info.GetHandle<engine::ui::Text>();
  // The raw pointer is enough because the slot component sits on the same object as the button
  // that calls it.
  B::OnClick(*btn, [slot] { slot->OnClick(); });
  return *slot;
}

// A burst shown when a car is bought: sparkles popping around the car and a banner.
void Effects(GameObject* panel, New_PanelCar& ui) {
  struct Spark {
    Vec2 pos;
    float size, delay;
    Vec4 color;
  };
  // Positions count from the panel's centre and are raised by 60 when placed, so the first sparkle
  // lands at (-420, 180). The delays are not in list order: the fourth entry starts at 0.05,
  // before the second at 0.1.
  const Spark sparks[] = {{{-420, 120}, 90, 0.0f, UiStyle::Gold},   {{380, 190}, 70, 0.1f, Vec4(1)},
                          {{-260, -80}, 60, 0.2f, UiStyle::Orange}, {{460, -40}, 100, 0.05f, UiStyle::Gold},
                          {{40, 260}, 64, 0.15f, Vec4(1)}};
  int i = 0;
  for (const Spark& s : sparks) {
    engine::ui::Image& img = B::Image("Sparkle_" + std::to_string(i++), panel, "sparkle", s.color);
    img.raycastTarget = false;
    B::Place(img.rectTransform(), Vec2(0.5f), Vec2(0.5f), s.pos + Vec2(0, 60), Vec2(s.size));
    auto* anim = img.gameObject().AddComponent<KestUIAnimation>();
    anim->MainRect = img.rectTransform().GetHandle<RectTransform>();
    anim->From = Vec3(0);
    anim->To = Vec3(1);
    anim->Time = 0.45f;
    anim->TimeDelay = s.delay;
    // The animation is tied to enabling and the object is left inactive, so activating the object
    // is what plays it. To play it again, the object has to be deactivated first.
    anim->IsOnEnable = true;
    img.gameObject().SetActive(false);
    ui.EffectBuyCarList.push_back(img.gameObject().GetHandle());
  }
  engine::ui::Text& banner = B::Label("TxtNewCar", panel, "NEW CAR!", 96, UiStyle::Gold);
  banner.fontStyle = engine::ui::Text::FontStyle::Bold;
  // Under the car's name, over the car's roof.
  B::Place(banner.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, 150), Vec2(800, 120));
  auto* anim = banner.gameObject().AddComponent<KestUIAnimation>();
  anim->MainRect = banner.rectTransform().GetHandle<RectTransform>();
  anim->From = Vec3(0.3f, 0.3f, 1);
  anim->To = Vec3(1);
  anim->Time = 0.4f;
  anim->IsOnEnable = true;
  banner.gameObject().SetActive(false);
  // The banner joins the same list after the five sparkles, so one pass over EffectBuyCarList
  // shows or hides the whole burst.
  ui.EffectBuyCarList.push_back(banner.gameObject().GetHandle());
}
}  // namespace

// The component goes on the managers object rather than on the panel, because the panel is
// switched off while the component must stay reachable. The button callbacks keep its raw pointer.
void CarPanel(GameObject* canvas, const std::vector<GameObject*>& models) {
  auto* ui = Managers()->AddComponent<New_PanelCar>();
  // CarShowList follows the order of `models`, and Slots is filled by ascending id further down,
  // so the same index means the same car in both. Each pointer is dereferenced here and must not
  // be null.
  for (GameObject* m : models) ui->CarShowList.push_back(m->GetHandle());

  RectTransform& root = B::Fill(B::Node("MenuCar", canvas));
  GameObject* panel = &root.gameObject();
  // The car strip and the buy row stand on the banner while one is shown.
  panel->AddComponent<AdViewSpace>()->BannerRoom = AdViewSpace::Room::RaiseBottom;
  ui->Panel = panel->GetHandle();

  engine::ui::Button& back = B::RoundButton("ButtonBack", panel, "icon_back", UiStyle::PanelLight, 96);
  // The pivot is the button's left middle, so -177 is its centre line, the same as the title's.
  // Title and car name then stack without a gap: the title covers 137 to 217 below the top edge,
  // the name 217 to 273.
  B::Place(engine::ui::RequireRect(back.gameObject()), Vec2(0, 1), Vec2(0, 0.5f), Vec2(UiStyle::EdgeMargin, -177),
           Vec2(96));
  B::OnClick(back, [ui] { ui->OnClickExit(); });
  back.navigation.isCancel = true;
  engine::ui::Text& title = B::Label("TxtTitle", panel, "GARAGE", UiStyle::Title, UiStyle::TextLight);
  title.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Place(title.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -177), Vec2(900, 80));
  engine::ui::Text& name = B::Label("TxtCarName", panel, "", UiStyle::Body, UiStyle::Orange);
  name.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Place(name.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -245), Vec2(900, 56));
  ui->TxtCarName = name.GetHandle<engine::ui::Text>();

  engine::ui::ScrollRect& strip = engine::ui::CreateScrollView("Strip", panel, true, false);
  RectTransform& sr = engine::ui::RequireRect(strip.gameObject());
  sr.SetAnchors(Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0));
  // The anchors stretch the strip along the bottom edge, so a negative width means "narrower than
  // the panel": one EdgeMargin is left free on each side.
  sr.sizeDelta = Vec2(-2 * UiStyle::EdgeMargin, kStripHeight);
  sr.anchoredPosition = Vec2(0, 24);
  // Relies on CreateScrollView putting an Image on the scroll view's root; the result is
  // dereferenced unchecked.
  engine::ui::Image& stripBg = *strip.gameObject().GetComponent<engine::ui::Image>();
  stripBg.sprite = "panel";
  stripBg.color = UiStyle::Bar;
  ui->Scroll = strip.GetHandle<engine::ui::ScrollRect>();
  RectTransform& content = *strip.content.Get();
  auto* row = content.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 24;
  row->padding = {22, 22, 0, 0};
  row->childAlignment = engine::ui::TextAnchor::MiddleLeft;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  // The fitter widens the content to the sum of its slots, which is what gives the strip something
  // to scroll. With 20 cars that is 20 x 240 + 19 x 24 + 44 of padding = 5300.
  content.gameObject().AddComponent<engine::ui::ContentSizeFitter>()->horizontalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  for (int id = 0; id < CarModels::MaxNumberCar(); ++id)
    ui->Slots.push_back(Slot(&content.gameObject(), id).GetHandle<CarSlot>());

  // The choice for the previewed car, centred above the strip; hidden parts leave no gap.
  RectTransform& actions = B::Place(B::Node("Actions", panel), Vec2(0.5f, 0), Vec2(0.5f, 0),
                                    Vec2(0, 24 + kStripHeight + 28), Vec2(1200, 120));
  auto* layout = actions.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->spacing = 28;
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  // Each part keeps its own width. The buy group and the video button together need 640 + 28 + 300
  // = 968 of the row's 1200, while all four parts would need 1784, so the row has no room for them
  // all at once.
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  GameObject* a = &actions.gameObject();

  RectTransform& buy = B::Node("GroupBuy", a);
  // The group has no layout of its own, so its size is given by hand: the 310 pill at the left and
  // the 300 button at the right leave 30 between them.
  buy.sizeDelta = Vec2(640, 120);
  GameObject* price = CounterPill("Price", &buy.gameObject(), "icon_gold", Vec4(1), "TxtGold", 310);
  B::Place(engine::ui::RequireRect(*price), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0), Vec2(310, 96));
  engine::ui::Button& buyButton = B::Button("ButtonBuy", &buy.gameObject(), "BUY", UiStyle::Green, Vec2(300, 110));
  B::Place(engine::ui::RequireRect(buyButton.gameObject()), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(0), Vec2(300, 110));
  B::OnClick(buyButton, [ui] { ui->OnClickBuyGold(); });
  ui->GroupBuy = buy.gameObject().GetHandle();
  // The name searched for must match the one passed to CounterPill above, as the result is used
  // without a check.
  ui->TxtGold = price->Find("TxtGold")->GetComponent<engine::ui::Text>()->GetHandle<engine::ui::Text>();

  engine::ui::Button& video = B::Button("ButtonWatchAds", a, "FREE", UiStyle::Purple, Vec2(300, 110), "icon_video");
  B::OnClick(video, [ui] { ui->OnClickWatchAds(); });
  ui->ButtonWatchAds = video.gameObject().GetHandle();

  RectTransform& equip = B::Node("GroupEquip", a);
  equip.sizeDelta = Vec2(380, 120);
  engine::ui::Button& equipButton = B::Button("ButtonEquip", &equip.gameObject(), "EQUIP", UiStyle::Blue, Vec2(380, 110));
  B::OnClick(equipButton, [ui] { ui->OnClickEquip(); });
  ui->GroupEquip = equip.gameObject().GetHandle();

  engine::ui::Image& inUse = B::Image("TagInUse", a, "pill", Vec4(0.1f, 0.45f, 0.25f, 0.9f));
  inUse.raycastTarget = false;
  // As wide as the equip group, so swapping one for the other doesn't shift the rest of the
  // centred row.
  inUse.rectTransform().sizeDelta = Vec2(380, 96);
  engine::ui::Image& tick = B::Image("Icon", &inUse.gameObject(), "icon_tick", Vec4(1));
  B::Place(tick.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(34, 0), Vec2(52));
  engine::ui::Text& inUseText = B::Label("Text", &inUse.gameObject(), "IN USE", UiStyle::Label + 4, UiStyle::TextLight);
  inUseText.fontStyle = engine::ui::Text::FontStyle::Bold;
  // The uneven insets move the text's centre from 190 to 220, away from the tick at the left.
  B::Fill(inUseText.rectTransform(), 70, 0, 10, 0);
  ui->TagInUse = inUse.gameObject().GetHandle();

  Effects(panel, *ui);
  // Comes last, after the handles are stored; the screen stays hidden until something activates
  // Panel.
  panel->SetActive(false);
}

}  // namespace menu_build
