#pragma once

/// The game events: level starts and their user properties, video purchases, and the economy, offer, video
/// and level-result hooks (called by the screens, they send nothing).
class KestAnalytic {
public:
  enum class GamePurchaseSource {
    X2Reward = 0, Spin = 1, WinParking = 2, WinLicense = 3, X3GoldWinParking = 4, X2GoldWinLicense = 5,
    LuckyBox = 6, BuyShield = 7, BuyCar = 9, DailyGift = 10, SurpriseBox = 11, Free2Key = 12, BonusWin = 13,
    BonusX2Gold = 14
  };
  enum class GamePurchaseCurrency { Gold = 0, Key = 1 };
  enum class GamePurchaseType { Earn = 0, Spend = 1 };
  enum class OfferBoxID {
    X2Reward = 0, Spin = 1, Revive = 2, X3GoldWinParking = 3, X2GoldWinLicense = 4, LuckyBox = 5, OutOfTime = 6,
    SurpriseBox = 7, Free2Key = 8, BonusX2Gold = 9, BonusReplay = 10
  };
  enum class OfferBoxType { RewardVideo = 0 };
  enum class OfferBoxResult { Accepted = 0, Declined = 1, Ignored = 2, Timeout = 3 };
  enum class GameResult { Win = 0, Lose = 1 };
  enum class VideoAdsID {
    X2Reward = 0, Spin = 1, Revive = 2, X3GoldWinParking = 3, X2GoldWinLicense = 4, LuckyBox = 5, OutOfTime = 6,
    SurpriseBox = 7, Free2Key = 8, BonusX2Gold = 9, BonusReplay = 10, FreeGift = 11
  };
  enum class VideoAdsResult { Completed = 0, Cancel = 1, Error = 2 };

  /// Sets the user property of the current game type ("parking", "license" or "vodid") to its level.
  static void SetPropertiesUser();
  /// Sends the level-start event of the current game type ("PlayParking_12").
  static void PlayLevel();
  /// "i_video_car": a car was bought by watching a video.
  static void UnlockCarAds();
  /// "i_video_x3gold": the tripled parking gold was paid after a video.
  static void X3GoldAds();

  /// Economy hook: every gold or key earned or spent. Sends nothing.
  static void GameCashFlow(int value, GamePurchaseSource source, GamePurchaseCurrency currency, GamePurchaseType type) {
    (void)value, (void)source, (void)currency, (void)type;
  }
  /// Offer hook: a video offer accepted or left unanswered. Sends nothing.
  static void OfferBox(OfferBoxID boxId, OfferBoxType boxType, OfferBoxResult boxResult) {
    (void)boxId, (void)boxType, (void)boxResult;
  }
  /// Video hook: a video reward was paid. Sends nothing.
  static void VideoAds(VideoAdsID adsId, VideoAdsResult result) { (void)adsId, (void)result; }
  /// Level-result hook (`gameType` is a CarEnum.GameType). Sends nothing.
  template <typename GameTypeEnum>
  static void GamePlayed(GameTypeEnum gameType, int progressionValue, GameResult result, bool isFirstWin,
                         int totalLoseOnFistWin) {
    (void)gameType, (void)progressionValue, (void)result, (void)isFirstWin, (void)totalLoseOnFistWin;
  }
};
