/*
 * Builds the menu scene in code: a 3D showroom with a turntable of cars, and on one canvas the
 * main view, top bar, panels and popups. RegisterMenuScene registers the builder once. When it
 * runs, BuildMenuContent first creates the managers object, because the view builders fetch
 * components from it through Managers(). The stage comes before the screens, since its turntable
 * and car models are passed on to them. Clicks reach the components through pointers captured
 * while building.
 */
#include "game/ui/menu_scene.hpp"

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/car_models.hpp"
#include "game/data/constants.hpp"
#include "game/framework/scene_content.hpp"
#include "game/framework/object_rotate.hpp"
#include "game/framework/rotate_item.hpp"
#include "game/ads/ad_view_space.hpp"
#include "game/online/bundle_mesh_names.hpp"
#include "game/online/import_bundle.hpp"
#include "game/ui/button_scale_ui.hpp"
#include "game/ui/car_preview_drag.hpp"
#include "game/ui/car_thumbnails.hpp"
#include "game/ui/gold_ui.hpp"
#include "game/ui/kest_ui_animation.hpp"
#include "game/ui/key_ui.hpp"
#include "game/ui/level_slot.hpp"
#include "game/ui/hand_touch_tutorial_ui.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/menu_manager.hpp"
#include "game/ui/menu_scene_parts.hpp"
#include "game/ui/menu_toast.hpp"
#include "game/ui/save_banner.hpp"
#include "game/ui/mode_ui.hpp"
#include "game/ui/new_tutorial.hpp"
#include "game/ui/music_player_ui.hpp"
#include "game/ui/new_panel_bottom.hpp"
#include "game/ui/new_panel_top.hpp"
#include "game/ui/popup_car.hpp"
#include "game/ui/popup_end_game.hpp"
#include "game/ui/popup_favorite.hpp"
#include "game/ui/popup_favorite_info.hpp"
#include "game/ui/popup_key_binding.hpp"
#include "game/ui/popup_setting.hpp"
#include "game/ui/popup_volume.hpp"
#include "game/ui/popup_ui.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/framework/ui_style.hpp"
#include "game/vehicle/car_catalogue_look.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::ui::RectTransform;
using B = UiBuilder;

namespace menu_build {
namespace {
constexpr float kPi = 3.14159265f;
// Set by each BuildMenuContent run and read through Managers(). It is null before the first run,
// and the builders here use it without a test.
GameObject* g_managers = nullptr;

// What the screens need from the showroom. The index in models is the car's catalogue id, because
// BuildStage pushes the cars in id order.
struct Stage {
  GameObject* turntable = nullptr;
  std::vector<GameObject*> models;
};

using engine::AddShape;

// A showroom: a dark floor fading into the sky colour, a lit turntable and every catalogue car's model on it.
Stage BuildStage() {
  engine::RenderSettings::AmbientIntensity = 0.95f;
  engine::RenderSettings::AmbientColor = {0.5f, 0.56f, 0.72f};
  engine::RenderSettings::SkyColor = {0.085f, 0.13f, 0.23f};
  using Kind = engine::ShapeRenderer::Kind;
  GameObject* root = GameObject::Create("MenuStage");
  GameObject* sun = GameObject::Create("Directional Light", root);
  sun->transform().SetLocalEulerAngles({48, -35, 0});
  sun->AddComponent<engine::Light>()->Intensity = 1.15f;
  AddShape(root, "Floor", Kind::Box, {0, -0.05f, 0}, {80, 0.1f, 80}, {0.1f, 0.13f, 0.2f, 1})->CastShadows = false;
  Stage stage;
  stage.turntable = GameObject::Create("Turntable", root);
  // Half the thickness lifts the disc so that it stands on the floor, whose top is at y = 0 (-0.05
  // plus half of 0.1). The cars are parented at discTop, on its upper face.
  const float discTop = 0.14f;
  AddShape(stage.turntable, "Disc", Kind::Cylinder, {0, discTop / 2, 0}, {6.4f, discTop, 6.4f}, {0.2f, 0.24f, 0.32f, 1});
  // The glowing rim: short segments around the disc, which hide its few-sided edge and read round.
  constexpr int kSegments = 48;
  const float rimRadius = 3.2f;
  for (int i = 0; i < kSegments; ++i) {
    // Each segment covers its share of the circumference, 2 * pi * 3.2 / 48 or about 0.419,
    // widened by 4% to about 0.436 so that neighbours overlap. The extra 0.02 of height lets the
    // rim stand slightly above the disc.
    auto* seg = AddShape(stage.turntable, "Rim", Kind::Box, {0, 0, 0}, {2 * kPi * rimRadius / kSegments * 1.04f, discTop + 0.02f, 0.3f},
                      {0.2f, 0.52f, 0.98f, 1}, 0.9f);
    seg->CastShadows = false;
    // The angle is measured from +z: segment 12 has 90 degrees and lands at x = 3.2, z = 0.
    // Turning it by the same angle about y keeps its long side along the rim.
    const float a = 2 * kPi * i / kSegments;
    seg->transform().localPosition = {rimRadius * std::sin(a), (discTop + 0.02f) / 2, rimRadius * std::cos(a)};
    seg->transform().SetLocalEulerAngles({0, glm::degrees(a), 0});
  }
  for (int i = 0; i < 4; ++i) {
    // Stripes on the disc make its turn visible even under a plain car.
    GameObject* s = &AddShape(stage.turntable, "Stripe", Kind::Box, {0, discTop + 0.003f, 0}, {5.8f, 0.006f, 0.07f},
                           {0.26f, 0.31f, 0.42f, 1})->gameObject();
    s->transform().SetLocalEulerAngles({0, i * 45.0f, 0});
  }
  GameObject* cars = GameObject::Create("Cars", stage.turntable);
  cars->transform().localPosition = {0, discTop, 0};
  for (int id = 0; id < CarModels::MaxNumberCar(); ++id) {
    GameObject* car = GameObject::Create("Car_" + std::to_string(id), cars);
    // The body comes from the mesh bundle when the car is first shown, else it is built here.
    auto* body = car->AddComponent<ImportBundle>();
    body->BundleName = CarBodyMeshName(id);
    // The id is captured by value, because the builder can run after this loop has ended.
    body->BuiltIn = [id](GameObject& o) { BuildCarLook(CarLookForId(id), &o); };
    // Each car starts inactive, so none is on show until other code activates one.
    car->SetActive(false);
    stage.models.push_back(car);
  }
  CarThumbnailStudio::Open(root);
  stage.turntable->transform().SetLocalEulerAngles({0, 210, 0});
  auto* spin = stage.turntable->AddComponent<Toval::RotateItem>();
  spin->speed = 0.3f;
  auto* rotate = stage.turntable->AddComponent<Toval::ObjectRotate>();
  // The transform given here is the turntable's own; the scene's camera is created only
  // afterwards.
  rotate->cam = &stage.turntable->transform();

  GameObject* cam = GameObject::Create("Main Camera", root);
  const Vec3 eye{0, 3.3f, -11.6f}, target{0, 0.3f, 0};
  cam->transform().localPosition = eye;
  // The look direction is target minus eye, (0, -3, 11.6) before normalising: forward along +z and
  // about 14.5 degrees down.
  cam->transform().SetRotation(glm::quatLookAtLH(glm::normalize(target - eye), {0, 1, 0}));
  cam->AddComponent<engine::Camera>()->FieldOfView = 30;
  return stage;
}

void CarDragArea(GameObject* canvas, const Stage& stage) {
  // Alpha 0 keeps the image invisible while it covers the whole canvas as the drag surface. The
  // two lookups below are dereferenced directly, so BuildStage must already have put ObjectRotate
  // and RotateItem on the turntable.
  engine::ui::Image& area = B::Image("CarDrag", canvas, "", Vec4(0));
  area.rectTransform().Stretch();
  auto* drag = area.gameObject().AddComponent<CarPreviewDrag>();
  drag->Rotate = stage.turntable->GetComponent<Toval::ObjectRotate>()->GetHandle<Toval::ObjectRotate>();
  drag->Spin = stage.turntable->GetComponent<Toval::RotateItem>()->GetHandle<Toval::RotateItem>();
}

void MainView(GameObject* canvas) {
  RectTransform& view = B::Fill(B::Node("MenuMain", canvas));
  GameObject* v = &view.gameObject();
  // The bottom bar stands on the banner while one is shown.
  v->AddComponent<AdViewSpace>()->BannerRoom = AdViewSpace::Room::RaiseBottom;
  auto* bottom = Managers()->AddComponent<New_PanelBottom>();
  bottom->Panel = v->GetHandle();
  // MenuManager must already be on the managers object. This bare pointer is copied into the click
  // handlers below, so the manager has to live as long as the buttons.
  auto* menu = Managers()->GetComponent<MenuManager>();

  // The game's name over the stage.
  // The logo's holder has no size, so the logo's anchored and local positions are the same and its
  // slide-in can run from one to the other.
  RectTransform& holder = B::Place(B::Node("LogoHolder", v), Vec2(0, 1), Vec2(0, 1),
                                   Vec2(UiStyle::EdgeMargin + 8, -UiStyle::TopBarHeight - 24), Vec2(0));
  RectTransform& logo = B::Place(B::Node("Logo", &holder.gameObject()), Vec2(0.5f), Vec2(0, 1), Vec2(0), Vec2(700, 170));
  engine::ui::Text& name = B::Label("Title", &logo.gameObject(), "PARKORA", 104, UiStyle::TextLight,
                                    engine::ui::TextAnchor::UpperLeft);
  name.fontStyle = engine::ui::Text::FontStyle::Bold;
  engine::ui::Text& tag = B::Label("Tagline", &logo.gameObject(), "PARK  \xC2\xB7  DRIVE  \xC2\xB7  PASS", UiStyle::Label,
                                   UiStyle::Orange, engine::ui::TextAnchor::LowerLeft);
  tag.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Fill(tag.rectTransform(), 6, 0, 0, 0);
  auto* intro = logo.gameObject().AddComponent<KestUIAnimation>();
  intro->MainRect = logo.GetHandle<RectTransform>();
  intro->Type = CarEnum::KestUIAnimationType::Position;
  // The slide starts 760 units to the left, more than the logo's width of 700, and keeps the
  // height. It ends at the anchored position laid out above, which is zero within the holder.
  intro->From = Vec3(-760, logo.anchoredPosition.y, 0);
  intro->To = Vec3(logo.anchoredPosition, 0);
  intro->Time = 0.5f;

  engine::ui::Image& bar = B::Image("BottomBar", v, "gradient_v", UiStyle::Bar);
  RectTransform& br = bar.rectTransform();
  br.SetAnchors(Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0));
  br.sizeDelta = Vec2(0, UiStyle::BottomBarHeight);
  br.anchoredPosition = Vec2(0);
  GameObject* b = &bar.gameObject();
  struct Entry {
    const char* name;
    const char* caption;
    const char* icon;
    Vec4 color;
    void (MenuManager::*handler)();
    // Whether the screen the button opens exists; a button leading nowhere is left out.
    bool available;
  };
  // Availability is read once, while the scene is built, so a hook set later does not reveal its
  // button until the next build. BuildMenuContent sets OpenFavorite before this runs, which makes
  // that entry available.
  const Entry entries[] = {
      {"ButtonCar", "GARAGE", "icon_car", UiStyle::Blue, &MenuManager::OnClickCar, true},
      {"ButtonWheel", "WHEEL", "icon_wheel", UiStyle::Purple, &MenuManager::OnClickWheel,
       static_cast<bool>(MenuHooks::Get().OpenWheel)},
      {"ButtonGift", "GIFT", "icon_gift", Vec4(0.93f, 0.33f, 0.55f, 1), &MenuManager::OnClickGift,
       static_cast<bool>(MenuHooks::Get().OpenGift)},
      {"ButtonRank", "RANK", "icon_rank", UiStyle::Orange, &MenuManager::OnClickRank,
       static_cast<bool>(MenuHooks::Get().OpenRank)},
      {"ButtonFavorite", "FAVORITE", "icon_star", Vec4(0.1f, 0.66f, 0.7f, 1), &MenuManager::OnClickFavorite,
       static_cast<bool>(MenuHooks::Get().OpenFavorite)},
  };
  float x = UiStyle::EdgeMargin;
  // Unavailable buttons are still created and wired, but they take no room in the row. With only
  // the garage and favourites shown, these stand at EdgeMargin and EdgeMargin + 196.
  for (const Entry& e : entries) {
    engine::ui::Button& btn = TileButton(e.name, b, e.caption, e.icon, e.color, Vec2(176, 160));
    B::Place(engine::ui::RequireRect(btn.gameObject()), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(x, 4), Vec2(176, 160));
    btn.gameObject().SetActive(e.available);
    // The buttons shown close up from the left.
    if (e.available) x += 176 + 20;
    // Copied out of the entry, because a click comes long after the local array is gone.
    auto handler = e.handler;
    B::OnClick(btn, [menu, handler] { (menu->*handler)(); });
  }
  engine::ui::Button& play = B::Button("ButtonPlay", b, "PLAY", UiStyle::Green, Vec2(520, 164), "icon_play");
  B::Place(engine::ui::RequireRect(play.gameObject()), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-UiStyle::EdgeMargin, 4),
           Vec2(520, 164));
  play.gameObject().Find("Text")->GetComponent<engine::ui::Text>()->fontSize = 76;
  B::OnClick(play, [menu] { menu->OnClickPlay(); });
  play.navigation.isDefault = true;
  auto* pop = play.gameObject().AddComponent<KestUIAnimation>();
  pop->MainRect = engine::ui::RequireRect(play.gameObject()).GetHandle<RectTransform>();
  pop->From = Vec3(0.6f, 0.6f, 1);
  pop->To = Vec3(1);
  pop->TimeDelay = 0.15f;
  pop->Time = 0.45f;
  GameObject* hand = PointingHand("Hand", &play.gameObject(), Vec2(70, 10), 155);
  // New_Tutorial has to be on the managers object before this view is built, since the lookup is
  // dereferenced directly.
  Managers()->GetComponent<New_Tutorial>()->HandPlay = hand->GetHandle();
}

void TopBar(GameObject* canvas) {
  engine::ui::Image& bg = B::Image("PanelTop", canvas, "gradient_v", UiStyle::Bar);
  RectTransform& rt = bg.rectTransform();
  rt.SetAnchors(Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1));
  rt.sizeDelta = Vec2(0, UiStyle::TopBarHeight);
  rt.anchoredPosition = Vec2(0);
  GameObject* top = &bg.gameObject();
  // The bar's children hang from its top edge with their pivots at mid-height, so going down by
  // half the bar's height centres them in it.
  const float mid = -UiStyle::TopBarHeight / 2;

  RectTransform& profile = B::Place(B::Node("Profile", top), Vec2(0, 1), Vec2(0, 0.5f), Vec2(UiStyle::EdgeMargin, mid),
                                    Vec2(470, 96));
  engine::ui::Image& avatar = B::Image("Avatar", &profile.gameObject(), "avatar", Vec4(1));
  avatar.raycastTarget = false;
  B::Place(avatar.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(0), Vec2(88));
  engine::ui::Text& parking = B::Label("TxtParking", &profile.gameObject(), "PARKING 1", UiStyle::Label,
                                       UiStyle::TextLight, engine::ui::TextAnchor::UpperLeft);
  parking.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Fill(parking.rectTransform(), 108, 0, 0, 10);
  engine::ui::Text& license = B::Label("TxtLicense", &profile.gameObject(), "DRIVER LICENSE 1", UiStyle::Small,
                                       UiStyle::TextMuted, engine::ui::TextAnchor::LowerLeft);
  B::Fill(license.rectTransform(), 108, 12, 0, 0);
  auto* panelTop = Managers()->AddComponent<New_PanelTop>();
  panelTop->TxtParking = parking.GetHandle<engine::ui::Text>();
  panelTop->TxtLicense = license.GetHandle<engine::ui::Text>();

  RectTransform& music = B::Place(B::Node("Music", top), Vec2(0, 1), Vec2(0, 0.5f), Vec2(540, mid), Vec2(256, 80));
  auto* player = music.gameObject().AddComponent<MusicPlayerUI>();
  const char* names[] = {"ButtonPrev", "ButtonPlay", "ButtonNext"};
  const char* icons[] = {"music_prev", "music_pause", "music_next"};
  // Buttons 76 wide at a pitch of 90 leave gaps of 14, and the last one ends at 2 * 90 + 76 = 256,
  // exactly the width of the Music node.
  for (int i = 0; i < 3; ++i) {
    engine::ui::Button& btn = B::RoundButton(names[i], &music.gameObject(), icons[i], UiStyle::PanelLight, 76);
    B::Place(engine::ui::RequireRect(btn.gameObject()), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(i * 90.0f, 0), Vec2(76));
    if (i == 1)
      player->ButtonPlay =
          btn.gameObject().Find("Icon")->GetComponent<engine::ui::Image>()->GetHandle<engine::ui::Image>();
    B::OnClick(btn, [player, i] {
      if (i == 0) player->OnClickPrev();
      if (i == 1) player->OnClickPlay();
      if (i == 2) player->OnClickNext();
    });
  }

  // Right side, from the edge inwards: exit, settings, keys, gold.
  float right = -UiStyle::EdgeMargin;
  engine::ui::Button& exit = B::RoundButton("ButtonExit", top, "icon_exit", UiStyle::Red, 88);
  B::Place(engine::ui::RequireRect(exit.gameObject()), Vec2(1, 1), Vec2(1, 0.5f), Vec2(right, mid), Vec2(88));
  B::OnClick(exit, [panelTop] { panelTop->OnClickExit(); });
  right -= 88 + 24;
  engine::ui::Button& setting = B::RoundButton("ButtonSetting", top, "icon_settings", UiStyle::PanelLight, 88);
  B::Place(engine::ui::RequireRect(setting.gameObject()), Vec2(1, 1), Vec2(1, 0.5f), Vec2(right, mid), Vec2(88));
  auto* menu = Managers()->GetComponent<MenuManager>();
  B::OnClick(setting, [menu] { menu->OnClickSetting(); });
  // Hidden, and its place given to the counters, while the settings screen is not installed.
  const bool settingShown = static_cast<bool>(MenuHooks::Get().OpenSetting);
  setting.gameObject().SetActive(settingShown);
  // The value of right is where the next item's right edge goes. After the exit button it is 112
  // in from the margin; a shown settings button takes it to 232, a hidden one to 120. The 8 widens
  // the gap of 24 beside the exit button to the same 32 that the settings button leaves.
  right -= settingShown ? 88 + 32 : 8;
  GameObject* key = CounterPill("Key", top, "icon_key", UiStyle::Gold, "TxtKey", 200);
  B::Place(engine::ui::RequireRect(*key), Vec2(1, 1), Vec2(1, 0.5f), Vec2(right, mid), Vec2(200, 76));
  right -= 200 + 24;
  GameObject* gold = CounterPill("Gold", top, "icon_gold", Vec4(1), "TxtGold", 300);
  B::Place(engine::ui::RequireRect(*gold), Vec2(1, 1), Vec2(1, 0.5f), Vec2(right, mid), Vec2(300, 76));
  // The name searched for must match the one given to CounterPill above; the same holds for TxtKey
  // below.
  Managers()->AddComponent<GoldUI>()->TxtGold =
      gold->Find("TxtGold")->GetComponent<engine::ui::Text>()->GetHandle<engine::ui::Text>();
  Managers()->AddComponent<KeyUI>()->TxtKey =
      key->Find("TxtKey")->GetComponent<engine::ui::Text>()->GetHandle<engine::ui::Text>();
}

void BuildMenuContent() {
  engine::Engine& e = engine::Engine::Get();
  GameObject* canvas = e.Find("Canvas", true);
  if (!canvas || !canvas->GetComponent<engine::ui::Canvas>()) {
    // Another scene layout: the menu brings its own canvas.
    canvas = &engine::ui::CreateCanvas("Canvas").gameObject();
  }
  // This comes before the builders below, which read g_managers through Managers() and fetch
  // MenuManager and New_Tutorial from it.
  g_managers = GameObject::Create("MenuManager");
  g_managers->AddComponent<MenuManager>();
  g_managers->AddComponent<ModeUI>();
  g_managers->AddComponent<New_Tutorial>();
  // The settings and favourites buttons show while their popups are installed.
  MenuHooks::Get().OpenSetting = [] {
    if (PopupSetting* popup = PopupSetting::InstanceIfExists()) popup->Show();
  };
  MenuHooks::Get().OpenFavorite = [] {
    if (PopupFavorite* popup = PopupFavorite::InstanceIfExists()) popup->Show();
  };
  const Stage stage = BuildStage();
  // The order of these calls is the order in which the screens join the canvas: the drag area goes
  // first, behind the views, and the popups follow the top bar.
  CarDragArea(canvas, stage);
  MainView(canvas);
  Showroom(canvas, stage.models);
  PlayPanel(canvas);
  CarPanel(canvas, stage.models);
  TopBar(canvas);
  PopupEndGame::Create(canvas);
  PopupSetting::Create(canvas);
  PopupKeyBinding::Create(canvas);
  PopupVolume::Create(canvas);
  PopupCar::Create(canvas, stage.models);
  PopupFavorite::Create(canvas);
  PopupFavoriteInfo::Create(canvas);
  PopupUI::Create(canvas);
  MenuToast::Create(canvas, g_managers);
  SaveBanner::Create(canvas, g_managers);
}
}  // namespace

GameObject* Managers() { return g_managers; }

// Builds a bare tile for WireTile to connect. Its parts are fractions of the given size, so one
// layout fits tiles of different sizes. The number starts empty and the lock and stars start
// hidden, leaving their state to the slot.
GameObject* LevelTile(const std::string& name, GameObject* parent, float size) {
  engine::ui::Image& bg = B::Image(name, parent, "level_lock", Vec4(1));
  bg.rectTransform().sizeDelta = Vec2(size);
  auto* btn = bg.gameObject().AddComponent<engine::ui::Button>();
  btn->targetGraphic = bg.GetHandle<engine::ui::Graphic>();
  // The tile plays its own click when it opens a level; a locked tile stays silent.
  bg.gameObject().AddComponent<ButtonScaleUI>()->NoSound = true;
  engine::ui::Text& number = B::Label("TxtLevel", &bg.gameObject(), "", size * 0.34f, UiStyle::TextLight);
  number.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Fill(number.rectTransform(), 0, size * 0.16f, 0, 0);
  engine::ui::Image& lock = B::Image("PanelLock", &bg.gameObject(), "icon_lock", Vec4(0.75f, 0.8f, 0.9f, 1));
  lock.raycastTarget = false;
  // The lock sits in the top corner so the tile's number stays readable under it.
  lock.rectTransform().sizeDelta = Vec2(size * 0.3f);
  // The offset is taken from the tile's centre. On a tile of 100 the lock is 30 wide and centred
  // 30 to the right and up, so it spans 15 to 45, inside the half-width of 50.
  lock.rectTransform().anchoredPosition = Vec2(size * 0.3f, size * 0.3f);
  lock.gameObject().SetActive(false);
  // The stars the level's best win earned, along the tile's foot.
  engine::ui::RectTransform& stars = B::Node("Stars", &bg.gameObject());
  B::Place(stars, Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, size * 0.16f), Vec2(size * 0.8f, size * 0.22f));
  for (int i = 0; i < 3; ++i) {
    engine::ui::Image& star = B::Image("Star_" + std::to_string(i + 1), &stars.gameObject(), "icon_star", UiStyle::StarOff);
    star.raycastTarget = false;
    // On a tile of 100 the stars are 20 wide with centres at -27, 0 and 27. That leaves gaps of 7,
    // and the row takes 74 of the holder's 80.
    B::Place(star.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(size * (-0.27f + 0.27f * i), 0), Vec2(size * 0.2f));
  }
  stars.gameObject().SetActive(false);
  return &bg.gameObject();
}

// Connects a slot to a tile from LevelTile by looking up its children by name. The lookups are
// dereferenced directly, so a child renamed there must be renamed here too. Star names count from
// 1 and the array from 0: Star_1 goes to StarImages[0].
void WireTile(LevelSlot& slot, GameObject* tile) {
  slot.TxtLevel = tile->Find("TxtLevel")->GetComponent<engine::ui::Text>()->GetHandle<engine::ui::Text>();
  slot.PanelLock = tile->Find("PanelLock")->GetHandle();
  slot.LevelImage = tile->GetComponent<engine::ui::Image>()->GetHandle<engine::ui::Image>();
  slot.Stars = tile->Find("Stars")->GetHandle();
  for (int i = 0; i < 3; ++i)
    slot.StarImages[i] = tile->Find("Stars/Star_" + std::to_string(i + 1))->GetComponent<engine::ui::Image>()->GetHandle<engine::ui::Image>();
  // The handler keeps a bare pointer, so the slot must live as long as the tile's button can be
  // clicked.
  LevelSlot* s = &slot;
  B::OnClick(*tile->GetComponent<engine::ui::Button>(), [s] { s->OnClick(); });
}

GameObject* PointingHand(const std::string& name, GameObject* parent, Vec2 position, float rotationDegrees) {
  engine::ui::Image& hand = B::Image(name, parent, "hand", Vec4(1));
  hand.raycastTarget = false;
  hand.gameObject().AddComponent<HandTouchTutorialUI>();
  RectTransform& rt = hand.rectTransform();
  // The fingertip is the sprite's top edge, so the pivot sits there and the hand hangs below the point.
  B::Place(rt, Vec2(0.5f), Vec2(0.5f, 1), position, Vec2(110));
  rt.transform().SetLocalEulerAngles({0, 0, rotationDegrees});
  const float a = glm::radians(rotationDegrees);
  // This is the upward direction turned by the given angle, 26 units long. At 155 degrees it is
  // about (-11, -23.6), so the hand moves down and a little left.
  const Vec2 towards(-std::sin(a) * 26.0f, std::cos(a) * 26.0f);  // along the finger
  // Driven through the anchored position: the node's local position is not laid out yet here.
  auto handle = rt.GetHandle<RectTransform>();
  // With -1 loops and Yoyo the hand swings out and back without end, 0.45 s each way. The handle
  // lets a step do nothing once the rect is gone.
  engine::Tween::Virtual(0, 1, 0.45f, [handle, position, towards](float t) {
    if (RectTransform* r = handle.Get()) r->anchoredPosition = position + towards * t;
  })
      .SetTarget(&hand.gameObject())
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
  return &hand.gameObject();
}

engine::ui::Button& TileButton(const std::string& name, GameObject* parent, const std::string& caption,
                               const std::string& icon, Vec4 color, Vec2 size) {
  // The button gets an empty caption because the tile lays out its own. At a height of 160 the
  // icon is 80 high and starts 16 below the top, which leaves 64 under it for the text.
  engine::ui::Button& btn = B::Button(name, parent, "", color, size);
  GameObject* g = &btn.gameObject();
  engine::ui::Image& ic = B::Image("Icon", g, icon, Vec4(1));
  ic.raycastTarget = false;
  B::Place(ic.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -16), Vec2(size.y * 0.5f));
  engine::ui::Text& t = B::Label("Text", g, caption, UiStyle::Small + 2, UiStyle::TextLight,
                                 engine::ui::TextAnchor::LowerCenter);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Fill(t.rectTransform(), 4, 26, 4, 0);
  return btn;
}

// Sets the pill's size but not its place, which the caller chooses. The label takes its name from
// textName so that the caller can find it again and hand it to a counter component.
GameObject* CounterPill(const std::string& name, GameObject* parent, const std::string& icon, Vec4 iconColor,
                        const std::string& textName, float width) {
  engine::ui::Image& pill = B::Image(name, parent, "pill", Vec4(0, 0, 0, 0.45f));
  pill.rectTransform().sizeDelta = Vec2(width, 76);
  pill.raycastTarget = false;
  engine::ui::Image& ic = B::Image("Icon", &pill.gameObject(), icon, iconColor);
  ic.raycastTarget = false;
  // The icon spans 8 to 70 from the left edge, so the text's left inset of 76 clears it by 6.
  B::Place(ic.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(8, 0), Vec2(62));
  engine::ui::Text& t = B::Label(textName, &pill.gameObject(), "0", UiStyle::Body, UiStyle::TextLight,
                                 engine::ui::TextAnchor::MiddleRight);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Fill(t.rectTransform(), 76, 0, 24, 0);
  return &pill.gameObject();
}

}  // namespace menu_build

void RegisterMenuScene() {
  // The flag lasts for the whole process, so repeated calls register the content once.
  // AddMenuContent has no such guard and registers the builder on each direct call.
  static bool done = false;
  if (done) return;
  done = true;
  AddMenuContent();
}

void AddMenuContent() { AddSceneContent(Constants::MenuScene, [] { menu_build::BuildMenuContent(); }); }
