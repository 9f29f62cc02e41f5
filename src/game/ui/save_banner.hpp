#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Text;
}

/// A banner across the menu that stays while the player's progress cannot be saved (a read-only
/// data folder, a save file that cannot be opened, a write that failed), so nobody plays on
/// believing their gold is kept. It takes no pointer.
class SaveBanner : public Toval::ComponentBase {
public:
  /// The banner's node, shown while saving fails.
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::ui::Text> TxtMessage;

  /// What the banner says for a store problem ("" when saving works).
  static std::string MessageFor(const std::string& problem);

  void Start() override;
  void Update() override;

  /// Builds the banner's node tree "SaveBanner" under `canvas`, wired to a new SaveBanner on `owner`.
  static SaveBanner& Create(engine::GameObject* canvas, engine::GameObject* owner);

private:
  void Refresh();
  std::string _shown;
};
