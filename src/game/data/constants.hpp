/*
 * Holds compile-time limits, scene names, key strings and collision tags as static constexpr
 * members, so they are used through the struct name without an object. The strings are plain const
 * char pointers, so a comparison must look at the characters, for instance through std::string,
 * because == between two such pointers compares addresses.
 */
#pragma once

/// Values shared by many parts of the game. Store addresses and the package id are build settings.
struct Constants {
  static constexpr int MaxParkingLevel = 180;
  static constexpr int MaxLicenseLevel = 20;
  static constexpr int MaxVodidLevel = 20;
  static constexpr int GoldSpin = 500;
  static constexpr const char* MenuScene = "MenuScene";
  static constexpr const char* GameScene = "GameScene";
  static constexpr const char* LoadingScene = "LoadingScene";
  static constexpr const char* SplashScene = "SplashScene";
  static constexpr const char* DailyGiftKey = "daily_gift";
  // Has the same value as MaxLicenseLevel but is a separate constant, so changing one leaves the
  // other at 20.
  static constexpr int LicenseLevelRequired = 20;
  static constexpr int VodidLevelRequired = 40;
  static constexpr int ShieldTime = 15;
  static constexpr int RateLevel = 8;
  static constexpr const char* WheelKey = "daily_wheel_key";
  static constexpr const char* FreeGiftKey = "daily_free_gift_key";
  static constexpr const char* TimerFreeGiftKey = "timer_free_gift_key";
  static constexpr int TimerGift = 300;
  static constexpr int MaxFreeGiftNumber = 5;
  static constexpr int MaxFavorite = 10;
};

/// Collision tag names that scene objects carry; compared as strings.
struct Tags {
  // Matching depends on exact spelling and case, so a changed tag text must also be changed on the
  // scene objects that carry it.
  static constexpr const char* Obs = "Obs";
  static constexpr const char* ParkingPoint = "ParkingPoint";
  static constexpr const char* Player = "Player";
  static constexpr const char* CarHead = "CarHead";
  static constexpr const char* Enemy = "Enemy";
  static constexpr const char* WheelPoint = "WheelPoint";
  static constexpr const char* ChipTop = "ChipTop";
  static constexpr const char* ChipBottom = "ChipBottom";
  static constexpr const char* CubeCollider = "CubeCollider";
  static constexpr const char* CarDeath = "CarDeath";
  static constexpr const char* NPC = "NPC";
  static constexpr const char* CarAI = "CarAI";
  static constexpr const char* TrafficLight = "TrafficLight";
  static constexpr const char* BoxGift = "BoxGift";
};
