#pragma once

#include <filesystem>
#include <memory>

#include "app/app_options.h"
#include "engine/object/world.h"

namespace DravikGame::App {

// The build's settings and with them the data folder, which it returns; the first step of a start.
std::filesystem::path PrepareSettings(const AppOptions& options);

// The start every build shares, once the settings are prepared: the variant's switches and the game
// server's address, the remote configuration the settings select, the phrase tables in the system's
// language until the player data chooses one, the platform flag, and the world with the variant's scenes, the
// loading screen first. With `prepareSounds` the clips are synthesised in the background once the game screen
// is up. HTTP completions and the host page's calls in are handled at the start of each frame. In the
// browser's variants the canvas follows the screen's shape (CanvasForScreen) from frame to frame.
std::unique_ptr<Engine::World> StartApp(const AppOptions& options, bool prepareSounds);

// The reference canvas of the variant: landscape in the browser's variants, portrait otherwise.
Engine::Vector2 CanvasSize(const AppOptions& options);
// The canvas for a screen of that shape: the phone's is portrait on any; the browser's is portrait on a
// screen taller than wide (a phone held upright) and landscape otherwise, and longer than 1080 x
// 1920 (or 1920 x 1080) on a screen more elongated than that, so that it fills the screen.
Engine::Vector2 CanvasForScreen(const AppOptions& options, int width, int height);

}  // namespace DravikGame::App
