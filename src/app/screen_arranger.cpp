/*
 * Keeps a list of placement callbacks and the layout they were last run with, rerunning them in
 * the order added when the canvas gives a different layout.
 */
#include "app/screen_arranger.h"

#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace DravikGame::App {

void ScreenArranger::Awake() {
    layout_ = LayoutFor(gameObject().world().referenceSize);
}

void ScreenArranger::Add(Placement placement) {
    placement(layout_);
    placements_.push_back(std::move(placement));
}

void ScreenArranger::OnCanvasResized() {
    const ScreenLayout next = LayoutFor(gameObject().world().referenceSize);
    // Compares whole layouts, so a resize that leaves every position unchanged moves nothing.
    if (next == layout_) return;
    layout_ = next;
    for (const Placement& place : placements_)
        place(layout_);
}

}  // namespace DravikGame::App
