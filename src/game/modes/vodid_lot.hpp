#pragma once
#include "engine/handle.hpp"
#include "game/modes/parking_lot.hpp"

/// One destination bay of the city: a parking bay that also shows a marker above itself while it
/// is the fare's destination. Its Id is the fare (Vodid level) it ends.
class VodidLot : public ParkingLot {
public:
  /// The marker over the bay, shown while the bay is the destination.
  engine::Handle<engine::GameObject> ArrowBlue;

  /// Not the destination: white, marker hidden.
  void NoAction() override;
  /// Becomes the destination: orange, marker shown.
  void Action() override;
  /// The taxi stands parked in it: green, marker hidden.
  void Success() override;
  /// The fare is completed: white for good, marker hidden.
  void Passed() override;

private:
  void ShowMarker(bool shown);
};
