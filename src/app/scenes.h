#pragma once

#include "engine/object/scene_manager.h"

namespace DravikGame::App {

inline constexpr const char* PRELOADER_SCENE = "Preloader";

// The loading screen, the first scene.
Engine::SceneDefinition PreloaderScene();
// The game screen, the phone's ("MainPortrait") or the browser's ("MainLandscape"), laid out in
// portrait (1080 x 1920) on a canvas taller than wide and in landscape (1920 x 1080) otherwise, and
// laid out again when the canvas turns. With `prepareSounds` the clips are synthesised in the
// background once it is up (the desktop); otherwise each clip is made when it is first played
// (headless runs, which are short).
Engine::SceneDefinition MainScene(bool prepareSounds);

}  // namespace DravikGame::App
