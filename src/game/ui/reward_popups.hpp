#pragma once

namespace engine {
class GameObject;
}

/// Builds the menu's reward popups (daily calendar, lucky wheel, free gifts, the reward payer)
/// under `canvas`, above the menu's screens and below its notice dialog and toast.
void BuildMenuRewardPopups(engine::GameObject* canvas);
/// Builds the game scene's reward popups (free car and its claim, unlock by video, lucky box, free
/// keys, surprise box, the reward payer) under `canvas` and connects them to the Parking results.
void BuildGameRewardPopups(engine::GameObject* canvas);
/// Adds the reward popups to the menu and game scenes' content (once per process).
void RegisterRewardPopups();
/// Fills the menu's seams for the lucky wheel and the free gifts, so their buttons show.
void InstallRewardPopupHooks();
