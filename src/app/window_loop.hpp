#pragma once

namespace app {

class GameApp;

/// Runs the game in its window until the player closes it: events, fixed 60 Hz frames, drawing.
int RunWindowed(GameApp& game);

}  // namespace app
