#pragma once
#include <functional>

#include "game/framework/singleton_game.hpp"

/// Where screens request rewarded videos; forwards to AdsManager.
class AdsRewardContent : public Toval::SingletonGame<AdsRewardContent> {
public:
  /// Requests a rewarded video for reward `id` (an AdsRewardID); `callback` gets the id of the newest request.
  void ShowRewardVideo(int id, std::function<void(int)> callback);
  bool WantsUpdate() const override { return false; }
};
