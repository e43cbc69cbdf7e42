#pragma once

#include "engine/object/math.h"

namespace DravikGame::App {

// Where the parts of the game screen go, in top-left coordinates of the canvas (y down).
struct ScreenLayout {
    bool landscape = false;
    Engine::Vector2 boardCentre;
    float boardWidth = 0;
    // The height of the drop pointer's disc at rest.
    float pointerY = 0;
    Engine::Vector2 menuButton;
    // The right-most tool button (leaderboards); store, settings and full screen follow to its left.
    Engine::Vector2 toolsRight;
    float toolSpacing = 140;
    // The two players' panels (black left, white right) and the session score.
    Engine::Vector2 panelTopLeft[2];
    Engine::Vector2 panelSize;
    Engine::Vector2 scoreCentre;
    float scoreWidth = 0;
    Engine::Vector2 hintButton;
    Engine::Vector2 cancelButton;
    float bannerTop = 0;
    Engine::Vector2 titleTopLeft;
    float titleWidth = 0;

    // The tool button `slots` places left of the right-most one.
    Engine::Vector2 ToolSlot(int slots) const { return toolsRight - Engine::Vector2{slots * toolSpacing, 0}; }
    // Every place moved by `by` (the layout in the middle of a longer canvas).
    ScreenLayout Moved(Engine::Vector2 by) const;

    friend bool operator==(const ScreenLayout&, const ScreenLayout&) = default;
};

inline ScreenLayout PortraitLayout() {
    ScreenLayout l;
    l.boardCentre = {540, 1030};
    l.boardWidth = 1000;
    l.pointerY = 500;
    l.menuButton = {100, 100};
    l.toolsRight = {980, 100};
    l.panelTopLeft[0] = {30, 190};
    l.panelTopLeft[1] = {620, 190};
    l.panelSize = {430, 240};
    l.scoreCentre = {540, 310};
    l.scoreWidth = 150;
    l.hintButton = {390, 1640};
    l.cancelButton = {690, 1640};
    l.bannerTop = 1770;
    l.titleTopLeft = {0, 230};
    l.titleWidth = 1080;
    return l;
}

// The board on the left half; on the right a column with the tool bar, the players, the score, the
// clocks and counters, and hint and cancel.
inline ScreenLayout LandscapeLayout() {
    ScreenLayout l;
    l.landscape = true;
    l.boardCentre = {490, 565};
    l.boardWidth = 920;
    l.pointerY = 108;
    // Five buttons centred over the right column; the plain web's three (settings, menu, download)
    // are centred too.
    l.menuButton = {1160, 100};
    l.toolsRight = {1720, 100};
    l.panelTopLeft[0] = {1000, 190};
    l.panelTopLeft[1] = {1450, 190};
    l.panelSize = {430, 240};
    l.scoreCentre = {1440, 490};
    l.scoreWidth = 300;
    l.hintButton = {1310, 720};
    l.cancelButton = {1570, 720};
    l.bannerTop = 960;
    l.titleTopLeft = {1000, 300};
    l.titleWidth = 880;
    return l;
}

}  // namespace DravikGame::App

namespace DravikGame::App {

inline ScreenLayout ScreenLayout::Moved(Engine::Vector2 by) const {
    ScreenLayout l = *this;
    for (Engine::Vector2* place : {&l.boardCentre, &l.menuButton, &l.toolsRight, &l.panelTopLeft[0], &l.panelTopLeft[1],
                                   &l.scoreCentre, &l.hintButton, &l.cancelButton, &l.titleTopLeft})
        *place = *place + by;
    l.pointerY += by.y;
    l.bannerTop += by.y;
    return l;
}

// The layout for a canvas: portrait when it is taller than wide. A canvas longer than the layout's
// (a phone's screen is more than 16:9) gets it in its middle, the banner's strip at its bottom.
inline ScreenLayout LayoutFor(Engine::Vector2 canvas) {
    if (canvas.y > canvas.x) {
        ScreenLayout l = PortraitLayout().Moved({0, (canvas.y - 1920) / 2});
        l.bannerTop = canvas.y - 150;
        return l;
    }
    return LandscapeLayout().Moved({(canvas.x - 1920) / 2, 0});
}

}  // namespace DravikGame::App
