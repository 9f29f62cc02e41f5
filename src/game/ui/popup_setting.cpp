/*
 * Builds the settings popup as two columns of identical rows and later shows or closes it as a
 * whole. AddRow makes the node, labels and step buttons of a row around one setting component, and
 * Create registers that component in SettingList through its local add helper. Show walks this
 * list so that each row can refresh itself, which means a row left out of it would keep the text
 * it was built with. Rows needing more than a text, such as the wheel, layout and engine button
 * rows, get their extra nodes in Create.
 */
#include "game/ui/popup_setting.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_key_binding.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_volume.hpp"
#include "game/ui/setting_rows.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;
using B = UiBuilder;

namespace {
// Wide enough for both columns: 2 x 800 = 1600, which leaves 160 units for margins and the gap
// between them.
constexpr Vec2 kPanel{1760, 1000};
constexpr float kRowHeight = 74;
constexpr float kColumnWidth = 800;
constexpr float kTitleWidth = 300;
constexpr float kValueWidth = 270;
// Must stay lower than kRowHeight: 68 in a row of 74 leaves 3 units free above and below.
constexpr Vec2 kStepButton{84, 68};

// A row: its title on the left, then "<", the current choice and ">".
template <typename Row>
Row& AddRow(GameObject* column, const std::string& name, const std::string& title) {
  // The strip behind the row is also its root node: the component, both labels and both buttons
  // hang on it. It takes no raycasts, since it is decoration and the step buttons are what the
  // player presses.
  engine::ui::Image& bg = B::Image(name, column, "pill", Vec4(1, 1, 1, 0.06f));
  bg.raycastTarget = false;
  bg.rectTransform().sizeDelta = Vec2(kColumnWidth, kRowHeight);
  GameObject* g = &bg.gameObject();
  auto* row = g->AddComponent<Row>();
  engine::ui::Text& t = B::Label("TxtTitle", g, title, UiStyle::Label, UiStyle::TextLight, engine::ui::TextAnchor::MiddleLeft);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Place(t.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(28, 0), Vec2(kTitleWidth, kRowHeight));
  // All parts are placed by their left edge, each starting where the one before ends: "<" covers
  // 336 to 420, the value 420 to 690 and ">" 690 to 774. That leaves 26 of the 800 units, so
  // widening the title or the value by more than this pushes ">" out of the row.
  const float prevX = 28 + kTitleWidth + 8;
  engine::ui::Button& prev = B::Button("ButtonPrev", g, "<", UiStyle::PanelLight, kStepButton);
  B::Place(engine::ui::RequireRect(prev.gameObject()), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(prevX, 0), kStepButton);
  engine::ui::Text& value = B::Label("TxtControl", g, "", UiStyle::Label, UiStyle::Orange);
  value.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Place(value.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(prevX + kStepButton.x, 0), Vec2(kValueWidth, kRowHeight));
  engine::ui::Button& next = B::Button("ButtonNext", g, ">", UiStyle::PanelLight, kStepButton);
  B::Place(engine::ui::RequireRect(next.gameObject()), Vec2(0, 0.5f), Vec2(0, 0.5f),
           Vec2(prevX + kStepButton.x + kValueWidth, 0), kStepButton);
  // The component writes its current choice into this label, which starts empty; Create also hangs
  // pictures under it.
  row->TxtControl = value.GetHandle<engine::ui::Text>();
  // Row is a template parameter, so the "template" keyword is needed for the compiler to read the
  // "<" as the start of an argument list. The clicks capture this handle instead of a pointer and
  // do nothing once the row is gone.
  auto h = row->template GetHandle<Row>();
  B::OnClick(prev, [h] {
    if (Row* r = h.Get()) r->OnClickPrev();
  });
  B::OnClick(next, [h] {
    if (Row* r = h.Get()) r->OnClickNext();
  });
  // Returned so that the caller can add nodes of its own before registering the row.
  return *row;
}


// A small picture of a HUD layout: the wheel on one side, the pedals on the other.
GameObject* LayoutPicture(GameObject* parent, const std::string& name, bool wheelLeft) {
  // The picture takes units 16 to 128 of the 270 wide value label, so 142 remain to its right for
  // the name of the layout.
  RectTransform& pic = B::Place(B::Node(name, parent), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(16, 0), Vec2(112, 64));
  engine::ui::Image& screen = B::Image("Screen", &pic.gameObject(), "panel", Vec4(0.05f, 0.08f, 0.14f, 1));
  screen.raycastTarget = false;
  B::Fill(screen.rectTransform());
  engine::ui::Image& wheel = B::Image("Wheel", &pic.gameObject(), "steering_wheel_1", Vec4(1));
  wheel.raycastTarget = false;
  // Wheel and pedals hang on opposite bottom corners, and the sign of the offset follows the
  // corner so that both move inwards. With wheelLeft the wheel covers 4 to 44 and the pedals 82 to
  // 106 of the 112 units; without it the two sides swap.
  B::Place(wheel.rectTransform(), Vec2(wheelLeft ? 0 : 1, 0), Vec2(wheelLeft ? 0 : 1, 0), Vec2(wheelLeft ? 4 : -4, 4), Vec2(40));
  engine::ui::Image& pedal = B::Image("Pedals", &pic.gameObject(), "pedal_gas", Vec4(1));
  pedal.raycastTarget = false;
  B::Place(pedal.rectTransform(), Vec2(wheelLeft ? 1 : 0, 0), Vec2(wheelLeft ? 1 : 0, 0), Vec2(wheelLeft ? -6 : 6, 4), Vec2(24, 40));
  return &pic.gameObject();
}
}  // namespace

void PopupSetting::Show() {
  SoundUtils::PopupShow();
  if (auto* base = PopupBase.Get()) base->Show();
  // Rows are refreshed on every opening, because a setting may have changed since the last one. A
  // handle that no longer resolves is skipped.
  for (auto& row : SettingList)
    if (SettingBase* r = row.Get()) r->Show();
}

void PopupSetting::Hide() {
  // The ad call comes first, then the popup starts to leave; both the close button and OK pass
  // through here.
  PopupAds::BackFill();
  if (auto* base = PopupBase.Get()) base->Exit();
}

PopupSetting& PopupSetting::Create(GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupSetting", canvas, kPanel, "SETTINGS", UiStyle::Blue, true);
  auto* popup = p.Root->AddComponent<PopupSetting>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupSetting>();
  // Appends in call order, so the calls below must follow the order on screen: the whole left
  // column, then the right one. It stores a handle only, so a row may still be changed after it
  // was added.
  auto add = [popup](SettingBase& row) { popup->SettingList.push_back(row.GetHandle<SettingBase>()); };

  GameObject* left = B::Column("ColumnLeft", p.Body, 0, kColumnWidth, 4);
  add(AddRow<SettingMaxSteerAngle>(left, "MaxSteerAngle", "STEER ANGLE"));
  add(AddRow<SettingSteeringWheelAngle>(left, "SteeringWheelAngle", "WHEEL TURN"));
  add(AddRow<SettingSteeringWheelReleaseSpeed>(left, "ReleaseSpeed", "WHEEL RETURN"));
  add(AddRow<SettingSteeringWheelAlwaysRelease>(left, "AlwaysRelease", "ALWAYS RETURN"));
  auto& wheel = AddRow<SettingSteeringWheel>(left, "SteeringWheel", "WHEEL STYLE");
  // The wheel style is shown as a picture laid over the centre of the value label. At 72 units it
  // just fits the row height of 74.
  engine::ui::Image& wheelPic = B::Image("Picture", &wheel.TxtControl->gameObject(), "steering_wheel_1", Vec4(1));
  wheelPic.raycastTarget = false;
  B::Place(wheelPic.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(72));
  wheel.SteeringWheel = wheelPic.GetHandle<engine::ui::Image>();
  add(wheel);
  auto& control = AddRow<SettingController>(left, "Controller", "LAYOUT");
  // The picture on the left of the choice, its name on the right.
  GameObject* controlValue = &control.TxtControl->gameObject();
  // Right alignment keeps the name clear of the pictures, which start at the left edge of the same
  // label.
  control.TxtControl->alignment = engine::ui::TextAnchor::MiddleRight;
  // The order matters to whoever indexes Controls: the picture with the wheel on the left is entry
  // 0, the one with it on the right is entry 1.
  control.Controls = {LayoutPicture(controlValue, "LayoutLeft", true)->GetHandle(),
                      LayoutPicture(controlValue, "LayoutRight", false)->GetHandle()};
  add(control);
  auto& engineRow = AddRow<SettingEngineStartStop>(left, "EngineStartStop", "ENGINE BUTTON");
  // Covers the whole engine button row, and is made after the row's own parts so that it lies over
  // them. Unlike the decorative images it keeps its raycastTarget setting.
  engine::ui::Image& lock = B::Image("LockPanel", &engineRow.gameObject(), "pill", Vec4(0.03f, 0.05f, 0.1f, 0.82f));
  B::Fill(lock.rectTransform());
  engine::ui::Text& lockText = B::Label("Text", &lock.gameObject(), "CHANGE IT IN THE MENU", UiStyle::Small,
                                        UiStyle::TextMuted, engine::ui::TextAnchor::MiddleRight);
  B::Fill(lockText.rectTransform(), 0, 0, 40, 0);
  engine::ui::Image& lockIcon = B::Image("Icon", &lock.gameObject(), "icon_lock", UiStyle::TextMuted);
  // Starts at 340, just past the title, so the lock sits in the area of the step buttons and the
  // value.
  B::Place(lockIcon.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(kTitleWidth + 40, 0), Vec2(48));
  // Starts hidden; the row gets the handle and can switch the panel on when the setting may not be
  // changed.
  lock.gameObject().SetActive(false);
  engineRow.LockPanel = lock.gameObject().GetHandle();
  add(engineRow);
  add(AddRow<SettingRotateCamera>(left, "RotateCamera", "HEAD TURN"));
  add(AddRow<SettingGraphics>(left, "Graphics", "GRAPHICS"));

  GameObject* right = B::Column("ColumnRight", p.Body, 1, kColumnWidth, 4);
  add(AddRow<SettingSensor>(right, "Sensor", "SENSORS"));
  add(AddRow<SettingMirror>(right, "Mirror", "MIRRORS"));
  add(AddRow<SettingEngineSound>(right, "EngineSound", "ENGINE SOUND"));
  add(AddRow<SettingMusic>(right, "Music", "MUSIC"));
  add(AddRow<SettingSound>(right, "Sound", "SOUND"));
  add(AddRow<SettingArrowSuggestion>(right, "ArrowSuggestion", "HINT ARROW"));
  add(AddRow<SettingWeather>(right, "Weather", "WEATHER"));
  add(AddRow<SettingFullscreen>(right, "Fullscreen", "FULL SCREEN"));
  add(AddRow<SettingVSync>(right, "VSync", "VSYNC"));

  auto hide = [h] {
    if (PopupSetting* s = h.Get()) s->Hide();
  };
  B::OnClick(*p.Close, hide);
  // The key and volume popups open without closing this one, and a click does nothing if the popup
  // in question has not been created.
  B::OnClick(p.AddButton("ButtonKeys", "KEYS", UiStyle::Blue), [] {
    if (PopupKeyBinding* keys = PopupKeyBinding::InstanceIfExists()) keys->Show();
  });
  B::OnClick(p.AddButton("ButtonVolume", "VOLUME", UiStyle::Blue), [] {
    if (PopupVolume* volume = PopupVolume::InstanceIfExists()) volume->Show();
  });
  engine::ui::Button& ok = p.AddButton("ButtonOk", "OK", UiStyle::Green);
  B::OnClick(ok, hide);
  ok.navigation.isDefault = true;
  return *popup;
}
