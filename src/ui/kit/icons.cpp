/*
 * Draws icons as child shapes on a 100-unit grid with y pointing down, except the cancel arrow,
 * which is a glyph of the font. Add picks the drawing function, which calls Part for its pieces
 * from back to front, since later pieces cover earlier ones. Sizes are read from the object's
 * rectangle once, so the object needs its final size before Add is called.
 */
#include "ui/kit/icons.h"

#include <cmath>

#include "engine/ui/image.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::UI::Icons {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;
using Shape = Engine::Image::Shape;

constexpr Color WHITE = Color::Hex(0xFFFFFF);

// A shape of the icon, in units of a 100-unit square (centre and size).
GameObject& Part(GameObject& icon, Vector2 centre, Vector2 size, Shape shape, float radius = 0,
                 float rotation = 0, Color color = WHITE) {
    const Engine::Rect r = icon.transform().GetRect();
    // Only the width sets the scale, so the object has to be square. In a 50-unit object k is 0.5,
    // and a {56, 9} bar becomes 28 by 4.5.
    const float k = r.width / 100.0f;
    GameObject& part = Kit::PlaceCentred(icon, "Part", centre * k, size * k);
    part.transform().rotation = rotation;
    // A piece that caught the pointer would take clicks meant for the object under it.
    Kit::AddShape(part, color, shape, radius * k).raycastTarget = false;
    return part;
}

void Menu(GameObject& icon) {
    for (float y : {30.0f, 50.0f, 70.0f})
        Part(icon, {50, y}, {56, 9}, Shape::RoundedRectangle, 4.5f);
}

void Pause(GameObject& icon) {
    Part(icon, {38, 50}, {13, 48}, Shape::RoundedRectangle, 5);
    Part(icon, {62, 50}, {13, 48}, Shape::RoundedRectangle, 5);
}

void Settings(GameObject& icon, Color hole) {
    // Bars at 0, 45, 90 and 135 degrees all cross the centre, so four of them give eight teeth,
    // each reaching 9 units beyond the 46-unit disc.
    for (int i = 0; i < 4; ++i)
        Part(icon, {50, 50}, {14, 64}, Shape::RoundedRectangle, 3, 45.0f * i);
    Part(icon, {50, 50}, {46, 46}, Shape::Ellipse);
    Part(icon, {50, 50}, {20, 20}, Shape::Ellipse, 0, 0, hole);
}

void Store(GameObject& icon, Color hole) {
    Part(icon, {50, 60}, {56, 40}, Shape::RoundedRectangle, 6);
    Part(icon, {50, 36}, {30, 30}, Shape::Ellipse);
    Part(icon, {50, 36}, {18, 18}, Shape::Ellipse, 0, 0, hole);
    // Covers y 39 to 51 and so hides the lower part of the hole, leaving only the arch of the ring
    // above the body.
    Part(icon, {50, 45}, {30, 12}, Shape::Rectangle);
}

void Leaderboard(GameObject& icon) {
    // The three bars differ in height but all end at y 77, inside the base line, which spans 75.5
    // to 80.5.
    Part(icon, {30, 62}, {18, 30}, Shape::RoundedRectangle, 3);
    Part(icon, {50, 52}, {18, 50}, Shape::RoundedRectangle, 3);
    Part(icon, {70, 67}, {18, 20}, Shape::RoundedRectangle, 3);
    Part(icon, {50, 78}, {64, 5}, Shape::RoundedRectangle, 2);
}

void Hint(GameObject& icon) {
    Part(icon, {50, 42}, {46, 46}, Shape::Ellipse);
    Part(icon, {50, 64}, {24, 14}, Shape::RoundedRectangle, 4);
    Part(icon, {50, 75}, {22, 6}, Shape::RoundedRectangle, 3);
    Part(icon, {50, 83}, {16, 6}, Shape::RoundedRectangle, 3);
}

// The curved arrow is the font's anticlockwise arrow: one shape, so it fades evenly.
void Cancel(GameObject& icon) {
    const Engine::Rect r = icon.transform().GetRect();
    GameObject& glyph = Kit::Fill(icon, "Glyph");
    Engine::Text& text = Kit::AddText(glyph, "\u21B6", r.width * 1.05f, Engine::FontFace::Bold);
    text.wrap = false;
}

void Close(GameObject& icon) {
    Part(icon, {50, 50}, {60, 10}, Shape::RoundedRectangle, 5, 45);
    Part(icon, {50, 50}, {60, 10}, Shape::RoundedRectangle, 5, -45);
}

}  // namespace

void Add(GameObject& object, Icon icon) {
    // Cut-outs take the colour of the button face they sit on.
    const Color hole = Color::Hex(0x26426E);
    // There is no default case: a value outside the enum adds nothing.
    switch (icon) {
        case Icon::Menu:
            return Menu(object);
        case Icon::Pause:
            return Pause(object);
        case Icon::Settings:
            return Settings(object, hole);
        case Icon::Store:
            return Store(object, hole);
        case Icon::Leaderboard:
            return Leaderboard(object);
        case Icon::Hint:
            return Hint(object);
        case Icon::Cancel:
            return Cancel(object);
        case Icon::Close:
            return Close(object);
    }
}

}  // namespace DravikGame::UI::Icons
