#pragma once

namespace Engine {
class World;
class WebPlatform;
}  // namespace Engine

// What the page (and a browser test) can ask the running game, through exported functions:
//   dravik_probe_state() -> {"frame", "time", "mainScene", "loading", "windows": [open windows,
//                            bottom to top], and once the game screen runs the keys of the
//                            headless state line (app/game_state.h)}
//   dravik_probe_find(path) -> {"x", "y", "width", "height"} of the shown object at `path` in
//                            device pixels of the canvas element, or null. The path is an object's
//                            name, or "PARENT/NAME" for the first NAME below the shown PARENT.
//   dravik_probe_frames()  -> {"painted": [ms…], "unchanged": [ms…]}: what each frame since the
//                            previous call cost the main thread.
// Each answers JSON text that the caller frees.
namespace DravikGame::App::WebProbe {

void Install(Engine::World& world, Engine::WebPlatform& platform);

}  // namespace DravikGame::App::WebProbe
