#pragma once

#include <vector>

#include "engine/media/art/paint/geometry.h"

namespace Engine::Art {

// Coverage of a region of the canvas, one value in [0, 1] per pixel. Outside its rectangle a mask
// covers nothing. Masks combine like the shapes they hold, which is how pictures cut holes, clip
// highlights to a disc or outline a glyph.
class Mask {
public:
    Mask() = default;
    explicit Mask(const IntRect& rect, float value = 0);

    const IntRect& Rect() const { return rect_; }
    bool Empty() const { return rect_.Empty(); }
    float At(int x, int y) const;
    float* Row(int y) { return values_.data() + static_cast<std::size_t>(y - rect_.y0) * rect_.Width(); }
    const float* Row(int y) const {
        return values_.data() + static_cast<std::size_t>(y - rect_.y0) * rect_.Width();
    }
    // Sum of all coverage: the covered area in pixels.
    double Area() const;

    // The same coverage in a rectangle grown by `margin` on every side (room for a blur).
    Mask Padded(int margin) const;

    // Set operations on coverage; the result keeps this mask's rectangle.
    Mask& Unite(const Mask& other);      // a + b - a b
    Mask& Subtract(const Mask& other);   // a (1 - b)
    Mask& Intersect(const Mask& other);  // a b
    Mask& Invert();                      // 1 - a, inside the rectangle
    Mask& Scale(float factor);

    // Gaussian blur with standard deviation `sigma` pixels, approximated by three box passes. Values
    // beyond the rectangle repeat its edge, so pad a mask first when its shape touches the edge.
    Mask& Blur(float sigma);

private:
    template <class Op>
    Mask& Combine(const Mask& other, Op op);

    IntRect rect_;
    std::vector<float> values_;
};

}  // namespace Engine::Art
