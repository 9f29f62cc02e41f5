/*
 * Shows the two hint hands at start if the player is still on level 1, and hides each for good
 * through its own preference flag.
 */
#include "game/ui/new_tutorial.hpp"

#include "engine/prefs_store.hpp"
#include "game/data/player_models.hpp"

using engine::PlayerPrefs;

namespace {
void SetActive(const engine::Handle<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Hides `hand` and remembers that for good, the first time only.
void Dismiss(const engine::Handle<engine::GameObject>& hand, const char* key) {
  // Once the flag is set there is nothing to do: Start already keeps that hand hidden, and the
  // preference isn't written again.
  if (PlayerPrefs::GetInt(key) != 0) return;
  SetActive(hand, false);
  PlayerPrefs::SetInt(key, 1);
}
}  // namespace

void New_Tutorial::Start() {
  const bool newPlayer = PlayerModels::GetPlayerData().ParkingMaxLevel == 1;
  SetActive(HandPlay, newPlayer && PlayerPrefs::GetInt(FirstHandParkingKey) == 0);
  SetActive(HandLevel1, newPlayer && PlayerPrefs::GetInt(FirstHandLevelSlotKey) == 0);
}

void New_Tutorial::DismissHandPlay() { Dismiss(HandPlay, FirstHandParkingKey); }

void New_Tutorial::DismissHandLevel1() { Dismiss(HandLevel1, FirstHandLevelSlotKey); }
