/*
 * Supplies sprites by key, painting each on first request. The public functions join a picture's
 * kind and parameters into a key and pass a painter that takes the pixels per unit, so the same
 * painter can serve again at another resolution. Kept holds the results. Pictures on the game
 * board go through OnBoard as well, which applies the board's scale and remembers their keys for
 * SetBoardScale.
 */
#include "ui/kit/game_art.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/media/art/board_art.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/media/art/pictures.h"
#include "engine/media/art/scene_art.h"

namespace DravikGame::UI::GameArt {
namespace {

using Engine::Art::Pictures;

// Pictures once painted stay for reuse: a window that opens again finds its pictures ready.
Engine::SpriteRef Kept(const std::string& key, const Pictures::Painter& paint) {
    // Entries are not removed, so each distinct key holds its sprite until the program ends. For a
    // key already kept the painter is ignored, so whatever changes the look must be part of the
    // key.
    static std::map<std::string, Engine::SpriteRef> kept;
    Engine::SpriteRef& sprite = kept[key];
    if (!sprite) sprite = Pictures::Get(key, paint);
    return sprite;
}

int Pixels(float units, float pixelsPerUnit) {
    return Pictures::Pixels(units, pixelsPerUnit);
}

// Six decimals, so 144 becomes "144.000000". Sizes that differ by less than that share one
// picture.
std::string Units(float units) {
    return std::to_string(units);
}

// Turns enum values into key text. The numbers need to be stable only within one run, as the keys
// live in memory.
std::string Number(auto value) {
    return std::to_string(static_cast<int>(value));
}

}  // namespace

void SetPixelsPerUnit(float value) {
    Pictures::SetPixelsPerUnit(value);
}

float PixelsPerUnit() {
    return Pictures::PixelsPerUnit();
}

Engine::SpriteRef Background(Engine::Vector2 canvas) {
    return Kept("background:" + Units(canvas.x) + "x" + Units(canvas.y), [canvas](float ppu) {
        // Half the screen's resolution is plenty for a soft gradient; less would show its dithering.
        return Engine::Sprite::Create(
            "background", Engine::Art::PaintBackground(Pixels(canvas.x / 2, ppu), Pixels(canvas.y / 2, ppu)), ppu / 2);
    });
}

namespace {

// Captures the size by value, because the painter may run again long after the call that made it.
// Board and BoardPicture share it under different keys.
Pictures::Painter BoardPainter(Engine::Vector2 size) {
    return [size](float ppu) {
        return Engine::Sprite::Create(
            "board", Engine::Art::PaintBoard(Engine::Art::LayoutBoard(Pixels(size.x, ppu), Pixels(size.y, ppu), ppu)),
            ppu);
    };
}

Pictures::Painter DiscPainter(Engine::Art::DiscColor color, float size) {
    return [color, size](float ppu) {
        return Engine::Sprite::Create("disc", Engine::Art::PaintDisc(color, Pixels(size, ppu)), ppu);
    };
}

}  // namespace

Engine::SpriteRef Board(Engine::Vector2 size) {
    return Kept("board:" + Units(size.x) + "x" + Units(size.y), BoardPainter(size));
}

Engine::SpriteRef Icon(Engine::Art::Icon icon, float size) {
    return Kept("icon:" + Number(icon) + ":" + Units(size), [icon, size](float ppu) {
        return Engine::Sprite::Create("icon", Engine::Art::PaintIcon(icon, Pixels(size, ppu)), ppu);
    });
}

Engine::SpriteRef RoundButton(Engine::Art::PanelStyle style, float size) {
    return Kept("round:" + Number(style) + ":" + Units(size), [style, size](float ppu) {
        return Engine::Sprite::Create("round button", Engine::Art::PaintRoundButton(style, Pixels(size, ppu)), ppu);
    });
}

Engine::SpriteRef Disc(Engine::Art::DiscColor color, float size) {
    return Kept("disc:" + Number(color) + ":" + Units(size), DiscPainter(color, size));
}

namespace {

// Multiplies the screen's pixels per unit for board pictures only.
float boardScale = 1.0f;
// The keys of the board's pictures, painted again when its scale changes.
std::vector<std::string> boardKeys;

Engine::SpriteRef OnBoard(const std::string& key, const Pictures::Painter& paint) {
    // Each key is listed once, however often its picture is requested, so a change of scale
    // repaints it once.
    if (std::find(boardKeys.begin(), boardKeys.end(), key) == boardKeys.end()) boardKeys.push_back(key);
    // boardScale is read when the painter runs, not when it is made, so a repaint picks up the new
    // value. At a scale of 1.5 and 1 pixel per unit, a disc of 144 units is painted with 216
    // pixels and still measures 144 units.
    return Kept(key, [paint](float ppu) { return paint(ppu * boardScale); });
}

}  // namespace

void SetBoardScale(float scale) {
    // Zero and negative scales are ignored, and an unchanged one costs no repainting.
    if (scale <= 0.0f || scale == boardScale) return;
    // Stored before the loop, because the painters read it.
    boardScale = scale;
    for (const std::string& key : boardKeys)
        Pictures::PaintAgain(key);
}

// The "game board:" prefix keeps this picture apart from Board's of the same size, which must not
// follow the board's scale.
Engine::SpriteRef BoardPicture(Engine::Vector2 size) {
    return OnBoard("game board:" + Units(size.x) + "x" + Units(size.y), BoardPainter(size));
}

Engine::SpriteRef BoardDisc(Engine::Art::DiscColor color, float size) {
    return OnBoard("board disc:" + Number(color) + ":" + Units(size), DiscPainter(color, size));
}

SlicedPanel Panel(Engine::Art::PanelStyle style) {
    // The key holds no size, since one sliced picture stretches over panels of any size.
    Engine::SpriteRef sprite = Kept("panel:" + Number(style), [style](float ppu) {
        Engine::Art::NineSlice slice = Engine::Art::PanelNineSlice(style, ppu);
        // The borders have to be set after creation, so the sprite is copied into one that can be
        // modified.
        auto sliced = std::make_shared<Engine::Sprite>(*Engine::Sprite::Create("panel", std::move(slice.bitmap), ppu));
        sliced->borderLeft = static_cast<float>(slice.left);
        sliced->borderRight = static_cast<float>(slice.right);
        sliced->borderTop = static_cast<float>(slice.top);
        sliced->borderBottom = static_cast<float>(slice.bottom);
        return Engine::SpriteRef(sliced);
    });
    const float ppu = Pictures::PixelsPerUnit();
    // Worked out on each call, so the outset matches the current pixels per unit even when the
    // sprite was already kept.
    return {sprite, static_cast<float>(Engine::Art::PanelOutset(style, ppu)) / ppu};
}

SlicedPanel FocusRing(float radius) {
    // Whole units: a few radii serve every control.
    const int units = std::max(0, static_cast<int>(std::lround(radius)));
    // How far each ring reaches beyond its control, in units, as last painted.
    static std::map<int, float> outsets;
    // The painter holds this reference and writes to it at every repaint. That works because the
    // map is static and a std::map's elements stay in place when others are added.
    float& outset = outsets[units];
    Engine::SpriteRef sprite = Kept("focus ring:" + Number(units), [units, &outset](float ppu) {
        Engine::Art::NineSlice slice = Engine::Art::PaintFocusRing(static_cast<float>(units), ppu);
        outset = static_cast<float>(slice.outset) / ppu;
        auto ring = std::make_shared<Engine::Sprite>(*Engine::Sprite::Create("focus ring", std::move(slice.bitmap), ppu));
        // The ring is symmetrical, so one measure serves both left and right, and another both top
        // and bottom.
        ring->borderLeft = ring->borderRight = static_cast<float>(slice.left);
        ring->borderTop = ring->borderBottom = static_cast<float>(slice.top);
        return Engine::SpriteRef(ring);
    });
    // Read only after Kept has returned, because the first painting is what fills in the outset.
    return {sprite, outset};
}

Engine::SpriteRef WinLine(float thickness) {
    return Kept("win line:" + Units(thickness), [thickness](float ppu) {
        Engine::Art::NineSlice slice = Engine::Art::PaintWinLine(Pixels(thickness, ppu));
        auto sprite = std::make_shared<Engine::Sprite>(*Engine::Sprite::Create("win line", std::move(slice.bitmap), ppu));
        // The line's thickness is the picture's: it is sliced along its length only.
        sprite->borderLeft = static_cast<float>(slice.left);
        sprite->borderRight = static_cast<float>(slice.right);
        return Engine::SpriteRef(sprite);
    });
}

Engine::SpriteRef TurnRing(float size) {
    return Kept("turn ring:" + Units(size), [size](float ppu) {
        return Engine::Sprite::Create("turn ring", Engine::Art::PaintTurnRing(Pixels(size, ppu)), ppu);
    });
}

Engine::SpriteRef Badge(float size) {
    return Kept("badge:" + Units(size), [size](float ppu) {
        return Engine::Sprite::Create("badge", Engine::Art::PaintBadge(Pixels(size, ppu)), ppu);
    });
}

// The hole's fraction is a ratio and goes to the painter as it is; only the size is converted to
// pixels. Both are in the key, as boards of different widths can differ in either.
Engine::SpriteRef CellHighlight(float size, float holeFraction) {
    return Kept("cell highlight:" + Units(size) + ":" + Units(holeFraction), [size, holeFraction](float ppu) {
        return Engine::Sprite::Create("cell highlight", Engine::Art::PaintCellHighlight(Pixels(size, ppu), holeFraction),
                                      ppu);
    });
}

// CellTemplate requests this with the same two numbers as the highlight, so both overlays match
// the same hole.
Engine::SpriteRef HintMark(float size, float holeFraction) {
    return Kept("hint mark:" + Units(size) + ":" + Units(holeFraction), [size, holeFraction](float ppu) {
        return Engine::Sprite::Create("hint mark", Engine::Art::PaintHintMark(Pixels(size, ppu), holeFraction), ppu);
    });
}

}  // namespace DravikGame::UI::GameArt
