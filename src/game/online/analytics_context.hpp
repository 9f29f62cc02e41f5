#pragma once

/// What the analytics reports read of the game's flow state (the game context and its level keys).
/// The game installs its own; until then an in-memory one answers. Game types are the integers of
/// CarEnum.GameType: Parking 0, License 1, Vodid 2, None 3, Bonus 4.
class AnalyticsContext {
public:
  virtual ~AnalyticsContext() = default;
  /// The current game type as its integer.
  virtual int GameType() const = 0;
  /// The current Parking level (1-based, 0 when never written).
  virtual int CurrentParking() const = 0;
  virtual int CurrentLicense() const = 0;
  virtual int CurrentVodid() const = 0;

  /// The installed context, or the in-memory default.
  static AnalyticsContext& Current();
  /// Installs a context that outlives its use; nullptr goes back to the default.
  static void Install(AnalyticsContext* context);
};

/// The in-memory default: plain fields, Parking level 1.
class InMemoryAnalyticsContext : public AnalyticsContext {
public:
  int Type = 0;
  int Parking = 1;
  int License = 1;
  int Vodid = 1;
  int GameType() const override { return Type; }
  int CurrentParking() const override { return Parking; }
  int CurrentLicense() const override { return License; }
  int CurrentVodid() const override { return Vodid; }
  /// The default instance AnalyticsContext::Current() returns while nothing is installed.
  static InMemoryAnalyticsContext& Default();
};
