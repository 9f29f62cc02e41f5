#pragma once
#include <string>

union SDL_Event;

namespace engine {
class Input;
}

namespace app {

/// The engine's name of an SDL key ("A", "Up", "Escape"); "" for keys the game does not use.
std::string KeyName(int sdlKeycode);
/// Feeds one SDL event to the engine's input (keys, mouse as pointer 0, touch fingers from 1).
/// `width` and `height` are the window's size in the units of mouse coordinates.
void FeedEvent(const SDL_Event& event, engine::Input& input, int width, int height);

}  // namespace app
