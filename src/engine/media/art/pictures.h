#pragma once

#include <functional>
#include <string>

#include "engine/object/math.h"
#include "engine/object/sprite.h"

namespace Engine {
class World;
}

namespace Engine::Art {

// The pictures painted by code, each for the screen's pixels so that it is drawn one to one, and
// painted again when the screen's pixels per reference unit change (a resized window or page, a
// turned phone, another layout): pictures stay sharp at any size.
//
// A picture is asked for by a key that names what it shows at which size in reference units (never
// in pixels) and a painter that paints it for a given density. The first ask paints it; later asks
// give the same sprite while anybody holds it (a picture nobody holds is forgotten: keep the sprite
// to keep it). SetPixelsPerUnit paints every picture held again in place: each image that shows one
// shows the new one in its next frame, with no image to update. A repainted sprite gets a new id
// and bitmap, so that backends make its texture again and a frame that only draws it again counts as
// changed. Main thread only.
class Pictures {
public:
    // Paints the picture for `pixelsPerUnit` screen pixels per reference unit.
    using Painter = std::function<SpriteRef(float pixelsPerUnit)>;

    static SpriteRef Get(const std::string& key, const Painter& paint);
    static float PixelsPerUnit();
    // Paints every picture again for another density (a density of 0 or less counts as 1); nothing
    // when it stays the same.
    static void SetPixelsPerUnit(float pixelsPerUnit);
    // Paints the picture of `key` again in place, if anybody holds it: for a painter that reads
    // more than the density (a size that changed).
    static void PaintAgain(const std::string& key);
    // The density at which a canvas of `canvas` reference units fits, whole and centred, an output of
    // `width` x `height` pixels.
    static float Fit(Vector2 canvas, int width, int height);
    // The pixels `units` reference units take at `pixelsPerUnit` (at least one).
    static int Pixels(float units, float pixelsPerUnit);
};

// Keeps the pictures painted for the screen: each frame compares the density at which the world's
// canvas fits the screen (the device's screen size) with the pictures' and, once a new density has
// held for SETTLE_SECONDS of real time (a window dragged to a new size is painted for once, at the
// end), paints them again for it. Meanwhile the pictures are drawn scaled. Follows for as long as the
// world lives.
void FollowScreenDensity(World& world);
inline constexpr float SETTLE_SECONDS = 0.25f;

}  // namespace Engine::Art
