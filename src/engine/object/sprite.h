#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/bitmap.h"

namespace Engine {

// A picture ready to be drawn. Backends turn its bitmap into a texture once and find it again by
// `id`, which is unique in the process. `border` (left, bottom, right, top, in pixels) marks the
// edges kept unstretched when an image draws the sprite sliced; `pixelsPerUnit` says how many of
// the bitmap's pixels make one reference unit there (pictures painted for a 2x screen have 2).
struct Sprite {
    std::string name;
    std::shared_ptr<const Bitmap> bitmap;
    std::uint64_t id = 0;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float pixelsPerUnit = 1.0f;

    int width() const { return bitmap ? bitmap->width : 0; }
    int height() const { return bitmap ? bitmap->height : 0; }

    static std::shared_ptr<const Sprite> Create(std::string name, Bitmap bitmap, float pixelsPerUnit = 1.0f);
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace Engine
