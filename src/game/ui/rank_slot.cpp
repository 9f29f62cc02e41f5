/*
 * Fills one row of a ranking list: place or medal, name, flag, levels and avatar. Config writes
 * what is known at once and then calls ShowAvatar, which may finish later through a download. The
 * row keeps its own copy of the config in _c, which the download checks on arrival and a press on
 * the row passes to the licence popup. Create lays out the nodes and must have set the handles
 * before Config runs.
 */
#include "game/ui/rank_slot.hpp"

#include <algorithm>

#include "engine/settings_file.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/country_flags.hpp"
#include "game/framework/ui_style.hpp"
#include "game/online/download_texture_custom.hpp"
#include "game/ui/avatar_cache.hpp"
#include "game/ui/popup_driver_license_rank.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;

// A place of -1 marks the player's own row, shown as # in its own colour; places 1 to 3 get a
// medal, and other values show the number.
void RankSlot::Config(int stt, const RankConfig& c) {
  // Stored before ShowAvatar, which takes the user id from it.
  _c = c;
  TxtStt->text = stt == -1 ? "#" : std::to_string(stt);
  TxtUsername->text = c.userName.value_or("");
  // Levels above the maximum are shown as the maximum; the copy in _c keeps the real value.
  TxtLicense->text = std::to_string(std::min(c.levelLicense, Constants::MaxLicenseLevel));
  TxtParking->text = std::to_string(std::min(c.levelParking, Constants::MaxParkingLevel));
  const bool medal = stt >= 1 && stt <= 3;
  MedalImage->gameObject().SetActive(medal);
  // Number and medal share the same spot at the left of the row, so exactly one of them is on.
  TxtStt->gameObject().SetActive(!medal);
  if (medal) {
    RankImage->color = stt == 1 ? ColorTop1 : stt == 2 ? ColorTop2 : ColorTop3;
    MedalImage->color = stt == 1 ? MedalTop1 : stt == 2 ? MedalTop2 : MedalTop3;
  } else {
    RankImage->color = stt == -1 ? ColorMine : ColorRow;
  }
  // A painted flag, or the neutral badge with the code for a country without one.
  const std::string code = c.countryCode.value_or("");
  Flag->gameObject().SetActive(true);
  Flag->sprite = CountryFlags::Sprite(code);
  TxtCountry->text = CountryFlags::BadgeText(code);
  ShowAvatar();
}

// Uses the cached picture if there is one; otherwise shows the default first and replaces it when
// the download arrives.
void RankSlot::ShowAvatar() {
  const std::string id = _c.id.value_or("");
  if (auto cached = AvatarCache::GetUserCache(id)) {
    Avatar->sprite = cached->Tex;
    return;
  }
  // Also clears the picture of a user this row showed before.
  Avatar->sprite = AvatarDefault;
  const std::string base = engine::BuildSettings::String("online.PictureUrl");
  // Without a user id or a configured picture address there is nothing to load, and the default
  // stays.
  if (id.empty() || base.empty()) return;
  auto h = GetHandle<RankSlot>();
  DownloadTextureCustom::Download(base + id + "/picture?width=80&height=80", [h, id](const std::string& sprite) {
    // An empty result is not cached, so a later Config for this user tries again.
    if (sprite.empty()) return;
    // Cached before the row is checked, so the picture is kept for later even if this row is gone
    // or shows someone else.
    AvatarCache::AddCache(id, sprite);
    // The row may have been given another user meanwhile: if it was set to user A and then to B,
    // A's late picture must not appear beside B's name.
    if (RankSlot* row = h.Get(); row && row->_c.id.value_or("") == id) row->Avatar->sprite = sprite;
  });
}

void RankSlot::OnClickLicense() {
  if (PopupDriverLicenseRank* popup = PopupDriverLicenseRank::InstanceIfExists()) popup->Show(_c);
}

RankSlot& RankSlot::Create(const std::string& name, engine::GameObject* parent, float width) {
  engine::ui::Image& bg = UiBuilder::Image(name, parent, "button", UiStyle::PanelLight);
  bg.rectTransform().sizeDelta = Vec2(width, Height);
  engine::GameObject* row = &bg.gameObject();
  auto* slot = row->AddComponent<RankSlot>();
  slot->RankImage = bg.GetHandle<engine::ui::Image>();
  auto* press = row->AddComponent<engine::ui::Button>();
  press->targetGraphic = bg.GetHandle<engine::ui::Graphic>();
  // Slot and button are components of the same node, so the plain pointer lasts as long as the row
  // does.
  UiBuilder::OnClick(*press, [slot] { slot->OnClickLicense(); });
  // Measures from the row's left edge, centred in height: x is the left end and w the width.
  auto place = [](engine::ui::RectTransform& rt, float x, float w) {
    UiBuilder::Place(rt, Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(x, 0), Vec2(w, Height - 16));
  };
  auto label = [&](const char* n, float x, float w, engine::ui::TextAnchor align) -> engine::ui::Text& {
    engine::ui::Text& t = UiBuilder::Label(n, row, "", UiStyle::Body, UiStyle::TextLight, align);
    t.fontStyle = engine::ui::Text::FontStyle::Bold;
    place(t.rectTransform(), x, w);
    return t;
  };
  auto image = [&](const char* n, const char* sprite, float x, float side, Vec4 color) -> engine::ui::Image& {
    engine::ui::Image& i = UiBuilder::Image(n, row, sprite, color);
    i.raycastTarget = false;
    UiBuilder::Place(i.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(x, 0), Vec2(side));
    return i;
  };
  slot->TxtStt = label("TxtStt", 16, 96, engine::ui::TextAnchor::MiddleCenter).GetHandle<engine::ui::Text>();
  slot->MedalImage = image("MedalImage", "icon_trophy", 32, 64, UiStyle::Gold).GetHandle<engine::ui::Image>();
  slot->Avatar = image("Avatar", slot->AvatarDefault.c_str(), 132, 72, Vec4(1)).GetHandle<engine::ui::Image>();
  // The name takes what the fixed columns leave, from 228 to 560 short of the right edge: 612
  // units in a row 1400 wide. The row must be wider than 788 for any room to remain.
  slot->TxtUsername = label("TxtUsername", 228, width - 228 - 560, engine::ui::TextAnchor::MiddleLeft).GetHandle<engine::ui::Text>();
  // The helper makes only square images, so position and size here are provisional and the next
  // call sets the real 84 by 56.
  engine::ui::Image& flag = image("Flag", "", width - 560, 0, Vec4(1));
  UiBuilder::Place(flag.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(width - 530, 0), Vec2(84, 56));
  engine::ui::Text& code = UiBuilder::Label("TxtCountry", &flag.gameObject(), "", UiStyle::Label, UiStyle::TextLight);
  code.fontStyle = engine::ui::Text::FontStyle::Bold;
  slot->Flag = flag.GetHandle<engine::ui::Image>();
  slot->TxtCountry = code.GetHandle<engine::ui::Text>();
  image("IconParking", "icon_parking", width - 390, 56, UiStyle::TextMuted);
  slot->TxtParking = label("TxtParking", width - 326, 120, engine::ui::TextAnchor::MiddleLeft).GetHandle<engine::ui::Text>();
  image("IconLicense", "icon_license", width - 190, 56, UiStyle::TextMuted);
  // The right-hand columns are counted back from the row's width; this last one ends 16 units
  // before the edge.
  slot->TxtLicense = label("TxtLicense", width - 126, 110, engine::ui::TextAnchor::MiddleLeft).GetHandle<engine::ui::Text>();
  return *slot;
}
