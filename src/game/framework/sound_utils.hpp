/*
 * Declares the game's sound triggers as static functions that take nothing and return nothing, so
 * a caller needs no object, picks no clip or volume, and gets no word of whether a sound played.
 * The class declares no data, so whatever is playing is tracked elsewhere.
 */
#pragma once

/// One call per game event, each with its fixed clip and volume; plays through SoundManager.
class SoundUtils {
public:
  static void GearBox();
  static void PressBrake();
  static void Brake();
  static void StartEngine();
  static void StopEngine();
  static void Collide();
  static void CarCrash();
  static void OhNo();
  static void SignalLight();
  static void TurnSignal();
  static void Sensor();
  static void Horn();
  static void DingDong();
  static void PassLicense();
  static void WrongLicense();
  static void ScreamMan();
  static void ScreamWoman();
  static void YouWin();
  static void YouLose();
  static void Audience();
  static void Revive();
  static void StartGame();
  static void PopupShow();
  static void Click();
  static void Collect();
  static void GoldCollectX2();
  static void CarCollect();
  static void Equip();
  static void Door();
  static void LuckyWheel();
  static void LicenseRankUp();
  static void MusicMenu();
  static void MusicPlay();
  static void NextMusic();
  static void PrevMusic();
};
