/*
 * Turns an icon's name into a white picture: PaintIcon makes a Glyph, Draw adds and cuts the
 * shapes for that icon, and the glyph becomes a bitmap. Coordinates are units of the 24 x 24 grid
 * with y pointing down, and the Glyph's shape methods scale them to pixels. Code that builds
 * points itself must scale them with P and widths with U. A value without a case in Draw gives a
 * blank picture.
 */
#include "engine/media/art/icon_art.h"

#include <cmath>

#include "engine/media/art/glyph.h"
#include "engine/media/art/paint/stroke.h"

namespace Engine::Art {
namespace {

// Screen angles: 0 points right, a quarter turn points down.
constexpr float kQuarter = kPi / 2;

// Gathers parts into one path, so that a single Add or Cut takes them together. Parts may overlap,
// as the speaker's body and its outline do.
Path Union(std::initializer_list<Path> parts) {
    Path all;
    for (const Path& p : parts)
        all.Append(p);
    return all;
}

// Points of a star in grid units, the first tip straight up.
Path Star(const Glyph& g, float x, float y, float outer, float inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating between the two radii: point 0 is a tip at -90
        // degrees, point 1 a notch at -54.
        const float a = -kQuarter + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(g.P(x + r * std::cos(a), y + r * std::sin(a)));
    }
    // Round the tips a little: a thin stroke along the outline joins the filled star.
    Path star;
    star.AddPolygon(points);
    // The points are in pixels already, so the stroke is made directly and only its width needs U.
    // Half of it, 0.6 units, lies outside the given outline.
    return star.Append(StrokePolyline(points, g.U(1.2f), true));
}

// A rectangle of grid size w x h centred on (x, y), turned by `angle`.
Path TurnedBox(const Glyph& g, float x, float y, float w, float h, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Turns a corner's offset in grid units, then scales it. With y down, a positive angle turns
    // clockwise on screen.
    auto at = [&](float dx, float dy) { return g.P(x + dx * c - dy * s, y + dx * s + dy * c); };
    Path box;
    box.AddPolygon({at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2)});
    return box;
}

Path Speaker(const Glyph& g) {
    // The shape stays left of about x = 13, which leaves the right side to the sound waves or the
    // cross.
    return Union({g.Polygon({{3, 9}, {7.5f, 9}, {12.5f, 4.5f}, {12.5f, 19.5f}, {7.5f, 15}, {3, 15}}),
                  g.Line({{3, 9}, {7.5f, 9}, {12.5f, 4.5f}, {12.5f, 19.5f}, {7.5f, 15}, {3, 15}}, 1, true)});
}

void Draw(Glyph& g, Icon icon) {
    switch (icon) {
        case Icon::Menu:
            g.Add(Union({g.Line({{4, 6}, {20, 6}}, 2), g.Line({{4, 12}, {20, 12}}, 2),
                         g.Line({{4, 18}, {20, 18}}, 2)}));
            break;
        case Icon::Pause:
            g.Add(Union({g.Box(6, 4.5f, 4, 15, 1.2f), g.Box(14, 4.5f, 4, 15, 1.2f)}));
            break;
        case Icon::Settings: {
            // The bars are 20 long and the wheel's radius is 7, so each sticks out 3 units at both
            // ends.
            Path gear = g.Circle(12, 12, 7);
            // Four bars across the wheel give its eight teeth.
            for (int i = 0; i < 4; ++i)
                gear.Append(TurnedBox(g, 12, 12, 4.2f, 20, static_cast<float>(i) * kPi / 4));
            g.Add(gear).Cut(g.Circle(12, 12, 3));
            break;
        }
        case Icon::Hint:
            // The cut arc is a reflection at the bulb's upper left; its outer edge, 4.7 from the
            // centre, stays inside the glass of radius 6.5.
            g.Add(Union({g.Circle(12, 9.5f, 6.5f),
                         g.Polygon({{7.6f, 13}, {16.4f, 13}, {15, 16.5f}, {9, 16.5f}}),
                         g.Line({{9, 18.5f}, {15, 18.5f}}, 1.8f), g.Line({{10, 21}, {14, 21}}, 1.8f)}))
                .Cut(g.Arc(12, 9.5f, 4, 1.15f * kPi, 1.45f * kPi, 1.4f));
            break;
        case Icon::Cancel:
            // A U-turn arrow: the half circle runs from y = 8 to y = 19, the heights of the two
            // lines it joins.
            g.Add(Union({g.Line({{8, 8}, {13, 8}}, 2.4f), g.Arc(13, 13.5f, 5.5f, -kQuarter, kQuarter, 2.4f),
                         g.Line({{13, 19}, {7, 19}}, 2.4f), g.Polygon({{2.5f, 8}, {9, 2.8f}, {9, 13.2f}}),
                         g.Line({{2.5f, 8}, {9, 2.8f}, {9, 13.2f}}, 1, true)}));
            break;
        case Icon::Store:
            g.Add(Union({g.Box(4, 8, 16, 13, 2), g.Arc(12, 8, 3.8f, kPi, 2 * kPi, 2)}))
                .Cut(g.Arc(12, 12, 3.2f, 0.15f * kPi, 0.85f * kPi, 1.6f));
            break;
        case Icon::Leaderboard:
            // The three steps share a base line at y = 21 (13 + 8, 9 + 12, 15 + 6); keep y plus
            // height equal when changing one.
            g.Add(Union({g.Box(2.5f, 13, 6, 8, 1), g.Box(9, 9, 6, 12, 1), g.Box(15.5f, 15, 6, 6, 1)}))
                .Add(Star(g, 12, 4.2f, 3, 1.3f));
            break;
        case Icon::SoundOn:
            g.Add(Speaker(g))
                .Add(Union({g.Arc(12.5f, 12, 4, -0.28f * kPi, 0.28f * kPi, 2),
                            g.Arc(12.5f, 12, 8, -0.28f * kPi, 0.28f * kPi, 2)}));
            break;
        case Icon::SoundOff:
            g.Add(Speaker(g))
                .Add(Union({g.Line({{16, 9}, {21.5f, 15}}, 2.2f), g.Line({{21.5f, 9}, {16, 15}}, 2.2f)}));
            break;
        case Icon::Close:
            g.Add(Union({g.Line({{6, 6}, {18, 18}}, 2.8f), g.Line({{18, 6}, {6, 18}}, 2.8f)}));
            break;
        case Icon::ArrowLeft:
            g.Add(g.Line({{15, 4.5f}, {7.5f, 12}, {15, 19.5f}}, 3));
            break;
        case Icon::ArrowRight:
            g.Add(g.Line({{9, 4.5f}, {16.5f, 12}, {9, 19.5f}}, 3));
            break;
        case Icon::First:
            g.Add(Union({g.Box(5, 5, 3, 14, 1), g.Polygon({{19, 5.5f}, {10, 12}, {19, 18.5f}}),
                         g.Line({{19, 5.5f}, {10, 12}, {19, 18.5f}}, 1.4f, true)}));
            break;
        case Icon::Last:
            // Icon::First mirrored, x becoming 24 - x: the bar from 5 to 8 lands on 16 to 19, the
            // arrow's tip moves from 10 to 14.
            g.Add(Union({g.Box(16, 5, 3, 14, 1), g.Polygon({{5, 5.5f}, {14, 12}, {5, 18.5f}}),
                         g.Line({{5, 5.5f}, {14, 12}, {5, 18.5f}}, 1.4f, true)}));
            break;
        case Icon::Play:
            g.Add(Union({g.Polygon({{7.5f, 5}, {19, 12}, {7.5f, 19}}),
                         g.Line({{7.5f, 5}, {19, 12}, {7.5f, 19}}, 2, true)}));
            break;
        case Icon::Stop:
            g.Add(g.Box(5.5f, 5.5f, 13, 13, 2));
            break;
        case Icon::Trash:
            // The lid line ends at y = 7.5 and the can starts at 8.5, so a gap of one unit keeps
            // them apart.
            g.Add(Union({g.Line({{4, 6.5f}, {20, 6.5f}}, 2),
                         g.Line({{9.5f, 5}, {9.5f, 3.5f}, {14.5f, 3.5f}, {14.5f, 5}}, 1.6f),
                         g.Polygon({{5.5f, 8.5f}, {18.5f, 8.5f}, {17.3f, 21}, {6.7f, 21}})}))
                .Cut(Union({g.Line({{10, 11.5f}, {10, 18}}, 1.4f), g.Line({{14, 11.5f}, {14, 18}}, 1.4f)}));
            break;
        case Icon::Check:
            g.Add(g.Line({{4.5f, 12.5f}, {9.5f, 17.5f}, {19.5f, 6.5f}}, 3));
            break;
        case Icon::Star:
            g.Add(Star(g, 12, 12.8f, 10, 4.2f));
            break;
        case Icon::Trophy: {
            Path cup;
            cup.MoveTo(g.P(6.5f, 3)).LineTo(g.P(17.5f, 3)).LineTo(g.P(17.5f, 8));
            // The control points sit at the cup's lower corners, so each curve leaves its wall
            // vertically and both meet level at (12, 14.5), without a kink.
            cup.QuadTo(g.P(17.5f, 14.5f), g.P(12, 14.5f)).QuadTo(g.P(6.5f, 14.5f), g.P(6.5f, 8)).Close();
            // The handles are half circles centred on the cup's walls. The stem, from 14 to 18.5,
            // overlaps cup and foot by half a unit each, so no seam shows.
            g.Add(Union({cup, g.Arc(6.5f, 7.5f, 3, 0.5f * kPi, 1.5f * kPi, 1.8f),
                         g.Arc(17.5f, 7.5f, 3, -0.5f * kPi, 0.5f * kPi, 1.8f), g.Box(10.8f, 14, 2.4f, 4.5f),
                         g.Box(7, 18, 10, 3.5f, 1)}))
                .Cut(Star(g, 12, 8.3f, 3, 1.3f));
            break;
        }
        case Icon::Statistics:
            g.Add(Union({g.Box(4, 13, 4, 8, 1), g.Box(10, 8, 4, 13, 1), g.Box(16, 3, 4, 18, 1)}));
            break;
        case Icon::History: {
            // A clock face drawn anticlockwise from its top left, with the arrow at the end.
            const float a0 = -0.95f * kPi, a1 = 0.75f * kPi;
            const float r = 8;
            // The arrowhead belongs to the a0 end, at about (4.1, 10.7) on the left. Its last
            // corner lies 5 units lower, so it points down into the gap the arc leaves open.
            const Point tip{12 + r * std::cos(a0), 12 + r * std::sin(a0)};
            g.Add(Union({g.Arc(12, 12, r, a0, a1, 2), g.Line({{12, 7}, {12, 12}, {15.5f, 14}}, 2),
                         g.Polygon({{tip.x - 3.6f, tip.y + 0.2f},
                                    {tip.x + 2.6f, tip.y - 0.9f},
                                    {tip.x - 1.2f, tip.y + 5}})}));
            break;
        }
        case Icon::Language: {
            const float r = 9;
            auto chord = [&](float y) {
                // Half the circle's width at height y: for 7.5 it is the root of 81 - 20.25, about
                // 7.8, so the line runs from 4.2 to 19.8. y must stay within 9 of 12, or the root
                // has no real value.
                const float half = std::sqrt(r * r - (y - 12) * (y - 12));
                return g.Line({{12 - half, y}, {12 + half, y}}, 1.6f);
            };
            std::vector<Point> meridian;
            for (int i = 0; i < 64; ++i) {
                const float a = 2 * kPi * static_cast<float>(i) / 64;
                // P has scaled these points already, hence StrokePolyline below rather than
                // g.Line, which would scale them twice.
                meridian.push_back(g.P(12 + 4.2f * std::cos(a), 12 + r * std::sin(a)));
            }
            g.Add(Union({g.Arc(12, 12, r, 0, 2 * kPi, 1.8f), chord(12), chord(7.5f), chord(16.5f),
                         StrokePolyline(meridian, g.U(1.6f), true)}));
            break;
        }
        case Icon::Help:
            // The hook runs from the left over the top to about (13.9, 12.1), near enough to the
            // stem's start for the two wide strokes to join.
            g.Add(g.Circle(12, 12, 10.5f))
                .Cut(Union({g.Arc(12, 9.5f, 3.2f, 1.0f * kPi, 2.3f * kPi, 2.4f),
                            g.Line({{13, 12.4f}, {12, 13.6f}, {12, 14.5f}}, 2.4f), g.Circle(12, 18, 1.5f)}));
            break;
        case Icon::Info:
            g.Add(g.Circle(12, 12, 10.5f))
                .Cut(Union({g.Circle(12, 6.8f, 1.6f), g.Box(10.7f, 10, 2.6f, 8.5f, 1.3f)}));
            break;
        case Icon::NeverSleep: {
            Path sun = g.Circle(12, 12, 4.5f);
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * kPi / 4;
                // Rays run from 7 to 9.5 units out, clear of the sun's disc of radius 4.5.
                sun.Append(g.Line({{12 + 7 * std::cos(a), 12 + 7 * std::sin(a)},
                                   {12 + 9.5f * std::cos(a), 12 + 9.5f * std::sin(a)}},
                                  2));
            }
            g.Add(sun);
            break;
        }
        case Icon::FullScreen:
            g.Add(Union({g.Line({{4, 9}, {4, 4}, {9, 4}}, 2), g.Line({{15, 4}, {20, 4}, {20, 9}}, 2),
                         g.Line({{20, 15}, {20, 20}, {15, 20}}, 2), g.Line({{9, 20}, {4, 20}, {4, 15}}, 2)}));
            break;
        case Icon::ExitFullScreen:
            // The brackets have their corners at 9 and 15 instead of 4 and 20, so they point
            // inwards.
            g.Add(Union({g.Line({{4, 9}, {9, 9}, {9, 4}}, 2), g.Line({{15, 4}, {15, 9}, {20, 9}}, 2),
                         g.Line({{20, 15}, {15, 15}, {15, 20}}, 2), g.Line({{9, 20}, {9, 15}, {4, 15}}, 2)}));
            break;
        case Icon::Spinner:
            // Three quarters of a circle, clockwise from the top to the left; the upper left
            // quarter stays open.
            g.Add(g.Arc(12, 12, 8, -kQuarter, kPi, 2.6f));
            break;
        case Icon::Download:
            // The shaft ends at 13, inside the head that begins at 10.5, so they join; the tip at
            // 16.5 stays clear of the tray.
            g.Add(Union({g.Line({{12, 3}, {12, 13}}, 2.4f),
                         g.Polygon({{6.5f, 10.5f}, {17.5f, 10.5f}, {12, 16.5f}}),
                         g.Line({{4, 15.5f}, {4, 20}, {20, 20}, {20, 15.5f}}, 2.2f)}));
            break;
    }
}

}  // namespace

Bitmap PaintIcon(Icon icon, int size) {
    Glyph glyph(size);
    Draw(glyph, icon);
    return glyph.ToBitmap();
}

}  // namespace Engine::Art
