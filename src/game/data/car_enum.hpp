#pragma once

/// The game's enumerations; their integer values are persisted and compared.
namespace CarEnum {
enum class GameType { Parking = 0, License = 1, Vodid = 2, None = 3, Bonus = 4 };
enum class GameState { None = 0, Play = 1, Revive = 2, EndGame = 3 };
enum class CurrentGear { D = 0, R = 1, N = 2, P = 3 };
enum class CarStatus { Gas = 0, Brake = 1, Release = 2 };
enum class CarCameraType { Smooth = 0, Orbit = 1, AttackTo = 2 };
enum class ItemType { Gold = 0, Car = 1, Shield = 2, Key = 3 };
enum class SignalLightType { Left = 0, Right = 1 };
enum class TooltipIconType { Warning = 0, Info = 1, Finish = 2 };
enum class LicenseTutorialType { SignalLeft = 0, SignalRight = 1, Hazard = 2, WaitTrafficLight = 3, Custome = 4 };
enum class PopupTweenType { Scale = 0, Position = 1, Static = 2 };
enum class KestUIAnimationType { Position = 0, Scale = 1 };
enum class CarNPCLoopType { None = 0, Yoyo = 1 };
enum class PointTutorialDirection { Left = 0, Right = 1, Up = 2, Down = 3 };
enum class HumanGender { Male = 0, FeMale = 1 };
enum class CarFeatured { AddGold = 0, Protection = 1, AddSecondLicense = 2 };

/// Name of a game type as the automation prints it ("Parking").
const char* Name(GameType t);
/// Game type of a name; false when the name is unknown.
bool Parse(const char* name, GameType& out);
const char* Name(GameState s);
}  // namespace CarEnum
