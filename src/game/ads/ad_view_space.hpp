#pragma once
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

/// Keeps its interface node clear of the ad views the ad manager has on screen: above the banner along
/// the bottom edge, and (when asked) right of the medium rectangle at the centre-left. It moves the node
/// only as far as the view covers it at the window's shape, and back once the view has gone. A
/// placement written by other code meanwhile (the control layout) becomes the node's new resting place.
class AdViewSpace : public Toval::ComponentBase {
public:
  /// How the node makes room for the banner.
  enum class Room {
    Move,         ///< the whole node moves up until it clears the banner by Gap
    RaiseBottom,  ///< a stretched container's bottom edge rises to the banner's top; its content keeps its margins
  };
  Room BannerRoom = Room::Move;
  /// Whether the node also moves right, clear of the medium rectangle (popup panels).
  bool AvoidMRec = false;
  /// Space kept between the node and a view, canvas units.
  float Gap = 12.0f;

  /// Places the node for the views on screen now (also run every frame, after the other updates).
  void Apply();
  void LateUpdate() override { Apply(); }

private:
  engine::Vec2 _applied{0.0f};  // the room made: x right of the rectangle, y above the banner
  engine::Vec2 _written{0.0f};  // the anchored position, or the bottom-left offset, as last written here
  bool _hasWritten = false;
};
