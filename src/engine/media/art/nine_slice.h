#pragma once

#include "engine/base/bitmap.h"

namespace Engine::Art {

// A picture meant to be stretched: its corners (`left`, `top`, `right`, `bottom` pixels wide) keep
// their size and the middle row and column repeat. `outset` is how far the picture reaches beyond
// the rectangle it dresses (its shadow), on every side; draw it over that rectangle grown by it.
struct NineSlice {
    Bitmap bitmap;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int outset = 0;
};

}  // namespace Engine::Art
