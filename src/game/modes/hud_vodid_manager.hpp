#pragma once
#include <string>

#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The head-up fare panel of a city run: the fare counter ("3/20").
class HUDVodidManager : public Toval::SingletonGame<HUDVodidManager> {
public:
  /// The fare panel.
  engine::Handle<engine::GameObject> PanelVodid;
  /// Its counter text.
  engine::Handle<engine::ui::Text> TxtVodidLot;

  /// City build: shows the fare panel.
  void Init();
  /// Shows a counter text.
  void SetCounterText(const std::string& text);

  bool WantsUpdate() const override { return false; }
};
