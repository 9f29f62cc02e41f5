#pragma once

namespace engine {
class GameObject;
}

/// Builds the menu's reward popups (daily calendar, lucky wheel, free gifts, the reward payer)
/// under `canvas`, above the menu's screens and below its notice dialog and toast.
void BuildMenuRewardPopups(engine::GameObject* canvas);
/// Adds the reward popups to the menu scene's content (once per process).
void RegisterRewardPopups();
/// Fills the menu's seams for the lucky wheel and the free gifts, so their buttons show.
void InstallRewardPopupHooks();
