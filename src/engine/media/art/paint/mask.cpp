/*
 * Stores coverage as rows of floats over a rectangle, combines masks pixel by pixel and blurs
 * them. The set operations share Combine, which walks this mask's rectangle and treats the other
 * mask as zero outside its own. Blur runs three box passes, each along the rows into a scratch
 * buffer and then down the columns back into the values. For larger sigmas it does so on a reduced
 * copy and interpolates the result back to full size.
 */
#include "engine/media/art/paint/mask.h"

#include <cmath>

namespace Engine::Art {
namespace {

// One box pass of width 2 r + 1 along a row, edges repeated.
void BoxRow(const float* in, float* out, int n, int r) {
    // Clamping the index repeats the edge values and needs at least one element in the row.
    auto at = [&](int i) { return in[std::clamp(i, 0, n - 1)]; };
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    float sum = 0;
    for (int i = -r; i <= r; ++i)
        sum += at(i);
    for (int i = 0; i < n; ++i) {
        out[i] = sum * scale;
        // Slides the window by one, so the cost per pixel does not grow with r. With r = 1, going
        // from i = 0 to 1 adds in[2] and drops in[-1], which reads as in[0].
        sum += at(i + r + 1) - at(i - r);
    }
}

// The same down the columns, a whole row at a time so that the inner loop runs along memory.
void BoxColumns(const std::vector<float>& in, std::vector<float>& out, int w, int h, int r) {
    // The input and output must be separate buffers, because the rows leaving the window are read
    // after their output rows have been written.
    auto row = [&](int y) { return in.data() + static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w; };
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    std::vector<float> sum(static_cast<std::size_t>(w), 0.0f);
    for (int k = -r; k <= r; ++k) {
        const float* src = row(k);
        for (int x = 0; x < w; ++x)
            sum[static_cast<std::size_t>(x)] += src[x];
    }
    for (int y = 0; y < h; ++y) {
        float* dst = out.data() + static_cast<std::size_t>(y) * w;
        const float* enter = row(y + r + 1);
        const float* leave = row(y - r);
        for (int x = 0; x < w; ++x) {
            dst[x] = sum[static_cast<std::size_t>(x)] * scale;
            sum[static_cast<std::size_t>(x)] += enter[x] - leave[x];
        }
    }
}

// Three box passes whose widths add up to the variance of the gaussian (after Kovesi).
void GaussianApproximation(std::vector<float>& values, int w, int h, float sigma) {
    constexpr int kPasses = 3;
    // A box of width w has variance (w * w - 1) / 12, so this is the width at which three equal
    // boxes reach sigma squared. For sigma 2 it is sqrt(17), about 4.12.
    const float ideal = std::sqrt(12 * sigma * sigma / kPasses + 1);
    int lower = static_cast<int>(std::floor(ideal));
    // Widths must be odd so that a box stays centred on its pixel; 4 becomes 3 here.
    if (lower % 2 == 0) --lower;
    const float m = (12 * sigma * sigma - kPasses * static_cast<float>(lower * lower) -
                     4.0f * kPasses * static_cast<float>(lower) - 3.0f * kPasses) /
                    (-4.0f * static_cast<float>(lower) - 4);
    // The number of passes that use the lower width, the others being 2 wider. For sigma 2, m is
    // -24 / -16 = 1.5, which rounds to 2, so the widths are 3, 3 and 5.
    const int smaller = static_cast<int>(std::round(m));
    std::vector<float> scratch(values.size());
    for (int pass = 0; pass < kPasses; ++pass) {
        const int r = ((pass < smaller ? lower : lower + 2) - 1) / 2;
        // A box of width 1 changes nothing. A very small sigma such as 0.3 gets three of these and
        // leaves the values as they were.
        if (r <= 0) continue;
        for (int y = 0; y < h; ++y)
            BoxRow(values.data() + static_cast<std::size_t>(y) * w,
                   scratch.data() + static_cast<std::size_t>(y) * w, w, r);
        BoxColumns(scratch, values, w, h, r);
    }
}

}  // namespace

// An empty or inverted rectangle is stored as all zeros, so the size computed from rect_ is never
// negative.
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

// The margin must not be negative. An empty mask grows into a blank square around the origin,
// since its rectangle is stored as zeros.
Mask Mask::Padded(int margin) const {
    Mask padded(rect_.Expand(margin));
    for (int y = rect_.y0; y < rect_.y1; ++y)
        std::copy(Row(y), Row(y) + rect_.Width(), padded.Row(y) + margin);
    return padded;
}

// Pixels outside the other mask are still passed through op with 0: Unite and Subtract leave them
// unchanged, while Intersect clears them.
template <class Op>
Mask& Mask::Combine(const Mask& other, Op op) {
    const IntRect shared = rect_.Intersect(other.rect_);
    for (int y = rect_.y0; y < rect_.y1; ++y) {
        float* row = Row(y);
        const int w = rect_.Width();
        if (shared.Empty() || y < shared.y0 || y >= shared.y1) {
            for (int i = 0; i < w; ++i)
                row[i] = op(row[i], 0.0f);
            continue;
        }
        const float* theirs = other.Row(y) + (shared.x0 - other.rect_.x0);
        const int from = shared.x0 - rect_.x0, to = shared.x1 - rect_.x0;
        for (int i = 0; i < from; ++i)
            row[i] = op(row[i], 0.0f);
        for (int i = from; i < to; ++i)
            row[i] = op(row[i], theirs[i - from]);
        for (int i = to; i < w; ++i)
            row[i] = op(row[i], 0.0f);
    }
    return *this;
}

Mask& Mask::Unite(const Mask& other) {
    // Two coverages of 0.5 unite to 0.75, and inputs within [0, 1] never add up to more than 1.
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
    const int w = rect_.Width(), h = rect_.Height();
    // A wide blur loses nothing by working on a smaller copy: average blocks of f x f pixels, blur
    // those, and read the result back with bilinear interpolation.
    const int f = std::clamp(static_cast<int>(sigma / 1.5f), 1, 8);
    if (f == 1) {
        GaussianApproximation(values_, w, h, sigma);
        return *this;
    }
    // Rounds up so that a partial block covers the remainder: a width of 10 with f = 4 needs 3
    // blocks.
    const int sw = (w + f - 1) / f, sh = (h + f - 1) / f;
    std::vector<float> small(static_cast<std::size_t>(sw) * sh, 0.0f);
    for (int by = 0; by < sh; ++by) {
        const int y0 = by * f, y1 = std::min(y0 + f, h);
        float* out = small.data() + static_cast<std::size_t>(by) * sw;
        for (int y = y0; y < y1; ++y) {
            const float* row = values_.data() + static_cast<std::size_t>(y) * w;
            for (int bx = 0; bx < sw; ++bx) {
                const int x0 = bx * f, x1 = std::min(x0 + f, w);
                float sum = 0;
                for (int x = x0; x < x1; ++x)
                    sum += row[x];
                out[bx] += sum;
            }
        }
        // Blocks at the right and bottom edges may hold fewer pixels, so each is divided by its
        // own count; otherwise those edges would fade.
        for (int bx = 0; bx < sw; ++bx)
            out[bx] /= static_cast<float>((y1 - y0) * (std::min(bx * f + f, w) - bx * f));
    }
    // Sigma is now measured in blocks: 6 pixels with f = 4 become 1.5.
    GaussianApproximation(small, sw, sh, sigma / static_cast<float>(f));
    // Bilinear read-back: the columns' sources and weights are the same on every row.
    const float inv = 1.0f / static_cast<float>(f);
    std::vector<int> left(static_cast<std::size_t>(w)), right(left.size());
    std::vector<float> mix(left.size());
    for (int x = 0; x < w; ++x) {
        // Maps a pixel centre to a position between block centres. For x = 5 and f = 4, u is 5.5 /
        // 4 - 0.5 = 0.875, so block 0 is mixed with 0.875 of block 1. The clamp holds the
        // outermost pixels at the edge block's value.
        const float u =
            std::clamp((static_cast<float>(x) + 0.5f) * inv - 0.5f, 0.0f, static_cast<float>(sw - 1));
        left[static_cast<std::size_t>(x)] = static_cast<int>(u);
        right[static_cast<std::size_t>(x)] = std::min(left[static_cast<std::size_t>(x)] + 1, sw - 1);
        mix[static_cast<std::size_t>(x)] = u - static_cast<float>(left[static_cast<std::size_t>(x)]);
    }
    std::vector<float> upper(static_cast<std::size_t>(w)), lower(upper.size());
    for (int y = 0; y < h; ++y) {
        const float v =
            std::clamp((static_cast<float>(y) + 0.5f) * inv - 0.5f, 0.0f, static_cast<float>(sh - 1));
        const int y0 = static_cast<int>(v), y1 = std::min(y0 + 1, sh - 1);
        const float fy = v - static_cast<float>(y0);
        const float* r0 = small.data() + static_cast<std::size_t>(y0) * sw;
        const float* r1 = small.data() + static_cast<std::size_t>(y1) * sw;
        float* out = values_.data() + static_cast<std::size_t>(y) * w;
        for (std::size_t x = 0; x < left.size(); ++x) {
            const float top = r0[left[x]] + (r0[right[x]] - r0[left[x]]) * mix[x];
            const float bottom = r1[left[x]] + (r1[right[x]] - r1[left[x]]) * mix[x];
            out[x] = top + (bottom - top) * fy;
        }
    }
    return *this;
}

}  // namespace Engine::Art
