#pragma once

#include <memory>

#include "app/app_options.h"
#include "engine/object/world.h"

namespace DravikGame::App {

// The start every build shares: the build's settings and data folder, the variant's switches and
// the game server's address, the remote configuration the settings select, the phrase tables in the system's
// language until the player data chooses one, the platform flag, and the world with the variant's scenes, the
// loading screen first. With `prepareSounds` the clips are synthesised in the background once the game screen
// is up. HTTP completions and the host page's calls in are handled at the start of each frame.
std::unique_ptr<Engine::World> StartApp(const AppOptions& options, bool prepareSounds);

// The reference canvas of the variant: landscape in the browser's variants, portrait otherwise.
Engine::Vector2 CanvasSize(const AppOptions& options);

}  // namespace DravikGame::App
