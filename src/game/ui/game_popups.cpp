/*
 * Puts the game scene's popups under its canvas and connects them to the code that reports
 * results, pauses or offers a revive. RegisterGamePopups adds BuildGamePopups as content of the
 * game scene; building creates the popups first and then fills ResultPopups, ResultPopupHooks and
 * VehicleHooks. The functions stored there hold no popup pointer: each looks its popup up when
 * called, so none points at a popup of an earlier scene.
 */
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/game_popups.hpp"

#include "engine/check.hpp"
#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/ui/result_popups.hpp"
#include "game/framework/scene_content.hpp"
#include "game/ui/popup_license_lose.hpp"
#include "game/ui/popup_license_win.hpp"
#include "game/ui/popup_out_of_time.hpp"
#include "game/ui/popup_parking_lose.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/popup_pause.hpp"
#include "game/ui/popup_rate.hpp"
#include "game/ui/popup_key_binding.hpp"
#include "game/ui/popup_setting.hpp"
#include "game/ui/popup_volume.hpp"
#include "game/ui/popup_revive.hpp"
#include "game/ui/popup_bonus_win.hpp"
#include "game/ui/popup_vodid_win.hpp"
#include "game/ui/ppopup_vodid_lose.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

namespace {
/// Shows the scene's popup of type T, when the scene has one.
template <typename T>
void ShowIfThere() {
  if (T* popup = T::InstanceIfExists()) popup->Show();
}
}  // namespace

void BuildGamePopups(engine::GameObject* canvas) {
  ENGINE_REQUIRE(canvas, "the game scene's \"Canvas\"");
  // Creation order is stacking order: a later popup lies over an earlier one, so PopupSetting,
  // PopupKeyBinding and PopupVolume can open on top of PopupPause.
  PopupParkingWin::Create(canvas);
  PopupParkingLose::Create(canvas);
  PopupLicenseWin::Create(canvas);
  PopupLicenseLose::Create(canvas);
  PopupOutOfTime::Create(canvas);
  PopupRate::Create(canvas);
  PopupRevive::Create(canvas);
  PopupPause::Create(canvas);
  PopupSetting::Create(canvas);
  PopupKeyBinding::Create(canvas);
  PopupVolume::Create(canvas);
  PopupVodidWin::Create(canvas);
  PpopupVodidLose::Create(canvas);
  PopupBonusWin::Create(canvas);
  ResultPopups::Register(CarEnum::GameType::Parking, &ShowIfThere<PopupParkingWin>, &ShowIfThere<PopupParkingLose>);
  ResultPopups::Register(CarEnum::GameType::License, &ShowIfThere<PopupLicenseWin>, &ShowIfThere<PopupLicenseLose>);
  ResultPopups::Register(CarEnum::GameType::Vodid, &ShowIfThere<PopupVodidWin>, &ShowIfThere<PpopupVodidLose>);
  // A lost course opens nothing: the pause popup is the way back.
  ResultPopups::Register(CarEnum::GameType::Bonus, &ShowIfThere<PopupBonusWin>, nullptr);
  ResultPopupHooks::Get().ShowRate = &ShowIfThere<PopupRate>;
  ResultPopupHooks::Get().ShowSetting = &ShowIfThere<PopupSetting>;
  VehicleHooks::Get().ShowPausePopup = &ShowIfThere<PopupPause>;
  VehicleHooks::Get().ShowRevivePopup = &ShowIfThere<PopupRevive>;
}

void RegisterGamePopups() {
  // Without this flag a second call would add the builder again.
  static bool done = false;
  if (done) return;
  done = true;
  // The canvas is looked up inside the lambda because it belongs to the scene being built, not to
  // the moment of registration.
  AddSceneContent(Constants::GameScene, [] { BuildGamePopups(engine::Engine::Get().Find("Canvas", true)); });
}
