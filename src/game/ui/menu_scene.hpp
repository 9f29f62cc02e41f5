#pragma once

/// Adds the menu's content to "MenuScene" (once per process): the 3D turntable stage with the 20
/// cars, the main view, the top bar, the level selection and car screens, and the popups.
///
/// Node paths the automation and tests use (under the root canvas "Canvas"):
/// - MenuMain/BottomBar/ButtonPlay, ButtonCar, ButtonWheel, ButtonGift, ButtonRank, ButtonFavorite
/// - PanelTop/ButtonExit, PanelTop/ButtonSetting, PanelTop/Gold/TxtGold, PanelTop/Key/TxtKey,
///   PanelTop/Profile/TxtParking, PanelTop/Profile/TxtLicense, PanelTop/Music/ButtonPrev|ButtonPlay|ButtonNext
/// - MenuPlay/GridMode/TabParking|TabLicense|TabVodid, MenuPlay/ButtonBack,
///   MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_<g>/Slot_<level>
///   (and LicensePanel, VodidPanel with Slot_<level> under their Content / Row_<r>)
/// - MenuCar/ButtonBack, MenuCar/Strip/Viewport/Content/Car_<id>, MenuCar/Actions/GroupBuy/ButtonBuy,
///   MenuCar/Actions/ButtonWatchAds, MenuCar/Actions/GroupEquip/ButtonEquip
/// - PopupUI/Panel/Buttons/ButtonYes|ButtonNo, PopupUI/Panel/ButtonClose
void RegisterMenuScene();
/// Adds the menu's content to "MenuScene" now, whether or not RegisterMenuScene has (for a caller
/// that builds the menu from parts of its own, see TakeSceneParts).
void AddMenuContent();
