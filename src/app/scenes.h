#pragma once

#include "engine/object/scene_manager.h"

namespace DravikGame::App {

inline constexpr const char* PRELOADER_SCENE = "Preloader";

// The loading screen, the first scene.
Engine::SceneDefinition PreloaderScene();
// The game screen, portrait ("MainPortrait", 1080 x 1920) or landscape ("MainLandscape", 1920 x 1080).
// With `prepareSounds` the clips are synthesised in the background once it is up (the desktop);
// otherwise each clip is made when it is first played (headless runs, which are short).
Engine::SceneDefinition MainScene(bool landscape, bool prepareSounds);

}  // namespace DravikGame::App
