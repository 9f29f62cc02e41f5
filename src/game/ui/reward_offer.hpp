#pragma once
#include "game/online/kest_analytic.hpp"

/// The answer to a popup's video offer, reported to analytics once: accepted when its video button
/// is pressed, ignored when the popup closes without that.
class RewardOffer {
public:
  explicit RewardOffer(KestAnalytic::OfferBoxID id) : _id(id) {}
  /// The offer is on screen, not answered yet.
  void Open() { _open = true, _accepted = false; }
  /// The video button was pressed.
  void Accept();
  /// The popup closes: an open offer not accepted counts as ignored.
  void Close();
  /// Whether the video button was pressed since Open.
  bool IsAccepted() const { return _accepted; }

private:
  KestAnalytic::OfferBoxID _id;
  bool _open = false;
  bool _accepted = false;
};

inline void RewardOffer::Accept() {
  if (_accepted) return;
  _accepted = true;
  KestAnalytic::OfferBox(_id, KestAnalytic::OfferBoxType::RewardVideo, KestAnalytic::OfferBoxResult::Accepted);
}

inline void RewardOffer::Close() {
  if (_open && !_accepted)
    KestAnalytic::OfferBox(_id, KestAnalytic::OfferBoxType::RewardVideo, KestAnalytic::OfferBoxResult::Ignored);
  _open = false;
}
