#pragma once

#include "engine/core/scene_manager.h"

namespace DravikGame::App {

inline constexpr const char* PRELOADER_SCENE = "Preloader";

// The loading screen, the first scene.
Engine::SceneDefinition PreloaderScene();
// The game screen, portrait ("MainPortrait", 1080 x 1920) or landscape ("MainLandscape", 1920 x 1080).
Engine::SceneDefinition MainScene(bool landscape);

}  // namespace DravikGame::App
