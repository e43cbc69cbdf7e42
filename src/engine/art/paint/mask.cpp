/*
 * Keeps coverage values for a rectangle of pixels and combines, pads and blurs them. Whatever lies
 * outside the rectangle reads as zero. Combining and blurring work in place and never enlarge the
 * rectangle, so a caller whose result must spread calls Padded first.
 */
#include "engine/art/paint/mask.h"

#include <cmath>

namespace Engine::Art {
namespace {

// One box pass of odd width 2 r + 1 over `count` values spaced `stride` apart, edges repeated.
void BoxPass(float* data, int count, int stride, int r, std::vector<float>& scratch) {
    if (r <= 0 || count <= 0) return;
    scratch.resize(static_cast<std::size_t>(count));
    // The values are copied first because the loop below overwrites them while the window still
    // needs the old ones.
    for (int i = 0; i < count; ++i)
        scratch[static_cast<std::size_t>(i)] = data[static_cast<std::ptrdiff_t>(i) * stride];
    auto at = [&](int i) { return scratch[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    // The sum runs along the whole line, and a double keeps its rounding errors small.
    double sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += at(i);
    for (int i = 0; i < count; ++i) {
        data[static_cast<std::ptrdiff_t>(i) * stride] = static_cast<float>(sum) * scale;
        // The window slides by one value in and one out, so the cost per pixel does not grow with
        // the radius.
        sum += at(i + r + 1) - at(i - r);
    }
}

}  // namespace

Mask::Mask(const IntRect& rect, float value)
    : rect_(rect.Empty() ? IntRect{} : rect),
      values_(static_cast<std::size_t>(rect_.Width()) * rect_.Height(), value) {}

float Mask::At(int x, int y) const {
    if (x < rect_.x0 || x >= rect_.x1 || y < rect_.y0 || y >= rect_.y1) return 0;
    return Row(y)[x - rect_.x0];
}

double Mask::Area() const {
    double sum = 0;
    for (float v : values_)
        sum += v;
    return sum;
}

Mask Mask::Padded(int margin) const {
    // The margin must not be negative, as each old row is copied in `margin` places from the left
    // of the new one.
    Mask padded(rect_.Expand(margin));
    for (int y = rect_.y0; y < rect_.y1; ++y)
        std::copy(Row(y), Row(y) + rect_.Width(), padded.Row(y) + margin);
    return padded;
}

template <class Op>
Mask& Mask::Combine(const Mask& other, Op op) {
    for (int y = rect_.y0; y < rect_.y1; ++y) {
        float* row = Row(y);
        // Where the other mask does not reach, it reads as 0: Intersect clears those pixels, while
        // Unite and Subtract leave them as they are.
        for (int x = rect_.x0; x < rect_.x1; ++x)
            row[x - rect_.x0] = op(row[x - rect_.x0], other.At(x, y));
    }
    return *this;
}

Mask& Mask::Unite(const Mask& other) {
    // Two halves unite to 0.75, and inputs within 0 to 1 never give more than 1.
    return Combine(other, [](float a, float b) { return a + b - a * b; });
}

Mask& Mask::Subtract(const Mask& other) {
    return Combine(other, [](float a, float b) { return a * (1 - b); });
}

Mask& Mask::Intersect(const Mask& other) {
    return Combine(other, [](float a, float b) { return a * b; });
}

Mask& Mask::Invert() {
    for (float& v : values_)
        v = 1 - v;
    return *this;
}

Mask& Mask::Scale(float factor) {
    for (float& v : values_)
        v *= factor;
    return *this;
}

Mask& Mask::Blur(float sigma) {
    if (sigma <= 0 || Empty()) return *this;
    // Three box passes whose widths add up to the variance of the gaussian (Kovesi's method).
    constexpr int kPasses = 3;
    const float ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Only an odd width has a middle pixel; an even one would shift the picture.
    if (lower % 2 == 0) --lower;
    const float m = (12 * sigma * sigma - kPasses * static_cast<float>(lower * lower) -
                     4.0f * kPasses * static_cast<float>(lower) - 3.0f * kPasses) /
                    (-4.0f * static_cast<float>(lower) - 4);
    // This many passes use the smaller width and the rest use one 2 wider. For sigma 2 the ideal
    // width is 4.12, `lower` is 3 and m is 1.5, which rounds to 2: the widths are 3, 3 and 5, the
    // radii 1, 1 and 2.
    const int smaller = static_cast<int>(std::round(m));
    const int w = rect_.Width(), h = rect_.Height();
    std::vector<float> scratch;
    for (int pass = 0; pass < kPasses; ++pass) {
        const int r = ((pass < smaller ? lower : lower + 2) - 1) / 2;
        for (int y = 0; y < h; ++y)
            BoxPass(values_.data() + static_cast<std::size_t>(y) * w, w, 1, r, scratch);
        // A box blur separates into rows and columns, so the columns run through the same code
        // with a stride of one row.
        for (int x = 0; x < w; ++x)
            BoxPass(values_.data() + x, h, w, r, scratch);
    }
    return *this;
}

}  // namespace Engine::Art
