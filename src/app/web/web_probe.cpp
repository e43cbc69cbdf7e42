/*
 * Answers questions from the page about the running game as JSON text. Install stores the world
 * and platform that the exported functions read, and each function builds a JSON value and passes
 * it through Answer. The state and find queries can also be answered before Install, with fewer
 * keys or with null.
 */
#include "app/web/web_probe.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/game_state.h"
#include "engine/backends/web/web_platform.h"
#include "engine/base/json.h"
#include "engine/base/time.h"
#include "engine/object/world.h"
#include "game/preloader.h"
#include "ui/kit/game_art.h"
#include "ui/windows/windows_manager.h"

namespace DravikGame::App::WebProbe {
namespace {

using Json = Engine::Json;

Engine::World* world = nullptr;
Engine::WebPlatform* platform = nullptr;

// The text is copied into malloc memory because the local string dies on return; the extra byte
// carries the terminating zero.
char* Answer(const Json& json) {
    const std::string text = Engine::DumpJson(json);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Splits at the first slash only: "A/B" finds A in the world, then B below it. An unknown parent
// gives null.
Engine::GameObject* Find(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return world->FindObject(path);
    Engine::GameObject* parent = world->FindObject(path.substr(0, slash));
    return parent ? parent->FindInChildren(path.substr(slash + 1)) : nullptr;
}

}  // namespace

// Keeps plain pointers without ownership, so both objects must outlive any later probe call.
void Install(Engine::World& w, Engine::WebPlatform& p) {
    world = &w;
    platform = &p;
}

}  // namespace DravikGame::App::WebProbe

using namespace DravikGame::App::WebProbe;

extern "C" EMSCRIPTEN_KEEPALIVE char* dravik_probe_state() {
    Json state;
    state["frame"] = Engine::Time::frameCount;
    state["time"] = Engine::Time::time;
    state["mainScene"] = world && world->FindObject(DravikGame::Preloader::LANDSCAPE_SCENE) != nullptr;
    state["loading"] = world && world->scenes().Loading();
    // Before Install these keys are left out, while "mainScene" and "loading" are present and
    // false.
    if (world) {
        state["canvas"] = {world->referenceSize.x, world->referenceSize.y};
        state["pixelsPerUnit"] = DravikGame::UI::GameArt::PixelsPerUnit();
        const Engine::Component* focused = world->events().focus().Focused();
        state["focus"] = focused ? Json{{"name", focused->gameObject().name()}, {"shown", world->events().focus().Shown()}}
                                 : Json(nullptr);
    }
    // Starts as an array so that the key holds an empty list, not null, when there is no manager
    // or no open window.
    Json windows = Json::array();
    if (auto* manager = DravikGame::UI::WindowsManager::Instance())
        for (DravikGame::UI::WindowType type : manager->OpenWindowsInDrawOrder())
            windows.push_back(DravikGame::UI::WindowTypeName(type));
    state["windows"] = std::move(windows);
    DravikGame::App::WriteGameState(state);
    return Answer(state);
}

// Needs Install to have run, as the platform is used directly. The costs are taken, so the next
// call reports later frames only.
extern "C" EMSCRIPTEN_KEEPALIVE char* dravik_probe_frames() {
    const auto costs = platform->TakeFrameCosts();
    return Answer({{"painted", costs.painted}, {"unchanged", costs.unchanged}});
}

extern "C" EMSCRIPTEN_KEEPALIVE char* dravik_probe_find(const char* path) {
    Engine::GameObject* object = world && path ? Find(path) : nullptr;
    // An object that exists but is inactive, itself or through a parent, is answered like a
    // missing one.
    if (!object || !object->activeInHierarchy()) return Answer(nullptr);
    const Engine::Rect rect = object->transform().GetRect();
    const auto& t = object->transform();
    // The rectangle's corners on the canvas (y up) in the element's pixels (y down).
    const Engine::Vector2 a = platform->CanvasToOutput(t.LocalToWorld(rect.min()));
    const Engine::Vector2 b = platform->CanvasToOutput(t.LocalToWorld({rect.xMax(), rect.yMax()}));
    // Flipping the y axis swaps which corner is on top, hence min and abs: corners (100, 300) and
    // (180, 260) give x 100, y 260, width 80, height 40.
    return Answer({{"x", std::min(a.x, b.x)},
                   {"y", std::min(a.y, b.y)},
                   {"width", std::abs(b.x - a.x)},
                   {"height", std::abs(b.y - a.y)}});
}
