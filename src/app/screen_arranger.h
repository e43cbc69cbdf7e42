#pragma once

#include <functional>
#include <vector>

#include "app/screen_layout.h"
#include "engine/object/component.h"

namespace DravikGame::App {

// Lays the game screen out for the canvas's shape (LayoutFor), portrait when it is taller than wide
// and landscape otherwise, and again whenever the canvas changes (the browser's viewport turned or
// changed its proportions): the screen's objects stay what they are, with the game and the windows
// over them, and only move.
class ScreenArranger : public Engine::Component {
public:
    // Moves part of the screen where a layout wants it.
    using Placement = std::function<void(const ScreenLayout&)>;

    // Places at once for the current layout, and again at every change of layout.
    void Add(Placement placement);
    const ScreenLayout& Layout() const { return layout_; }

    void Awake() override;
    void OnCanvasResized() override;

private:
    ScreenLayout layout_;
    std::vector<Placement> placements_;
};

}  // namespace DravikGame::App
