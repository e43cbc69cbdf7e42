/*
 * Draws the engine's shapes, sprites and texts through an SDL_Renderer, fitting a reference canvas
 * into the output with one scale and centring bars. Paint drives a frame: BeginFrame sets scale,
 * offset and base clip, the DrawList replays itself into the fill, draw and clip methods, and
 * EndFrame drops stale textures. Those methods read the state BeginFrame sets, so it has to run
 * before them. Discs, turned boxes, scaled sprites, tiles and texts are rendered once into
 * textures and kept in maps, stamped with the frame that last used them. With a software renderer,
 * frames may repaint only changed areas, and some steps touch the target surface directly, after
 * flushing SDL's queue.
 */
#include "engine/backends/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace Engine {
namespace {

// Counted in BeginFrame calls, not in time. EndFrame applies it to prescaled sprite copies and
// colour tiles as well as texts.
constexpr long TEXT_KEEP_FRAMES = 120;
constexpr long SHAPE_KEEP_FRAMES = 600;
// Turned boxes are drawn at angles of whole steps: the corners of a confetti piece move by a
// fraction of a pixel between two steps.
constexpr float TURN_STEP = 3.0f;
// FillTurned wraps step numbers with this, so it has to change together with TURN_STEP.
constexpr int TURN_STEPS = 120;  // 360 / TURN_STEP
// Samples per pixel side for the edges of turned boxes.
constexpr int TURN_SAMPLES = 4;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Textures are ARGB8888, the format SDL's software blitters and GPUs both handle fastest.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const void* rgba) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    // The input is four bytes per pixel in the order red, green, blue, alpha, with no padding
    // between rows, hence a pitch of width * 4 on both sides.
    std::vector<Uint8> argb(static_cast<std::size_t>(width) * height * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, SDL_PIXELFORMAT_ARGB8888,
                      argb.data(), width * 4);
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    // Only the starting mode: DrawSprite sets the blend mode again before each of its copies, as
    // opaque pictures switch it off.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// A part of a picture of one colour (a panel's middle, stretched over the whole panel) is drawn from
// tiles of that colour rather than from a copy at its size: the same pixels without a copy as large
// as the panel. Parts are looked at up to this many pixels; a tile's side.
constexpr int UNIFORM_MOST_PIXELS = 4096;
// The size need not divide the area to fill, since DrawSprite cuts the last tile of a row or
// column: 300 pixels are covered by 128 + 128 + 44.
constexpr int TILE = 128;

// The colour of every pixel of the part, as RGBA bytes, if they all have one.
std::optional<std::uint32_t> UniformColour(const Bitmap& bitmap, const SDL_Rect& part) {
    // The bounds tests keep every read below inside the bitmap. A part needs at least one pixel,
    // because the first is read before the loops; DrawSprite ensures that with its max(1, ...). A
    // part of 64 x 64 = 4096 pixels is still examined.
    if (part.w * part.h > UNIFORM_MOST_PIXELS || part.x < 0 || part.y < 0 || part.x + part.w > bitmap.width ||
        part.y + part.h > bitmap.height)
        return std::nullopt;
    // Copying the four bytes avoids reading them through a pointer of another type. The value
    // keeps their order in memory, so Tile can write it back unchanged as RGBA pixels.
    const auto at = [&bitmap](int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, bitmap.rgba.data() + (static_cast<std::size_t>(y) * bitmap.width + x) * 4, 4);
        return v;
    };
    const std::uint32_t first = at(part.x, part.y);
    for (int y = part.y; y < part.y + part.h; ++y)
        for (int x = part.x; x < part.x + part.w; ++x)
            if (at(x, y) != first) return std::nullopt;
    return first;
}

// Blends `bytes` bytes of a row: each becomes byte * k / 255 + add (the pattern of one pixel's
// channels, repeated), in steps of 16 bytes the compiler can make vector operations of.
void BlendRow(Uint8* __restrict row, int bytes, const std::array<std::uint8_t, 16>& pattern, std::uint16_t k) {
    // A local copy cannot overlap the row, so writes to the row leave the pattern unchanged.
    const std::array<std::uint8_t, 16> add = pattern;
    // The product is at most 255 * 255 = 65025 and fits 16 bits. With value 200 and k 127, t is
    // 25400 and (25400 + 1 + 99) >> 8 gives 99, the same as 25400 / 255 rounded down. The sum
    // stays within a byte as long as `plus` is at most 255 - k, which BlendLarge's arguments
    // ensure.
    const auto blend = [k](Uint8 value, std::uint8_t plus) {
        const auto t = static_cast<std::uint16_t>(value * k);
        return static_cast<Uint8>(((t + 1 + (t >> 8)) >> 8) + plus);
    };
    int x = 0;
    for (; x + 16 <= bytes; x += 16)
        for (int j = 0; j < 16; ++j)
            row[x + j] = blend(row[x + j], add[static_cast<std::size_t>(j)]);
    // The rest of a row that is no multiple of 16 bytes. x goes on from a multiple of 16, so x &
    // 15 keeps the pattern in step with the pixel's channels.
    for (; x < bytes; ++x)
        row[x] = blend(row[x], add[static_cast<std::size_t>(x & 15)]);
}

// Destroys and forgets the cached textures for which `unused` holds.
template <class Cache, class Unused>
void DestroyWhere(Cache& cache, Unused unused) {
    // The texture is destroyed in the predicate, right before its entry goes, so no entry is left
    // pointing to a destroyed texture.
    std::erase_if(cache, [&unused](auto& entry) {
        if (!unused(entry.second)) return false;
        SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

}  // namespace

// The renderer, the fonts and the target stay the caller's: they are kept by pointer or reference,
// and the destructor does not free them.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, SDL_Surface* target)
    : renderer_(renderer), fonts_(fonts), target_(target) {
    SDL_RendererInfo info;
    // If the query fails, the flags are not read and the renderer counts as hardware: no partial
    // repaints and no direct access to the surface.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.flags & SDL_RENDERER_SOFTWARE;
}

SdlRenderer::~SdlRenderer() {
    // Has to run while the SDL_Renderer still exists, because destroying a renderer also frees the
    // textures made with it. Freeing a null surface does nothing, so a layer that was never made
    // needs no test.
    SDL_FreeSurface(layerPicture_);
    if (white_) SDL_DestroyTexture(white_);
    const auto all = [](const CachedTexture&) { return true; };
    DestroyWhere(discs_, all);
    DestroyWhere(turned_, all);
    DestroyWhere(prescaled_, all);
    DestroyWhere(tiles_, all);
    DestroyWhere(texts_, all);
    for (auto& [id, s] : sprites_)
        SDL_DestroyTexture(s.texture.texture);
}

// frame_ counts calls of this method. Paint may call it twice for one picture, so ages measured
// with it can grow by two per painted frame.
void SdlRenderer::BeginFrame(Vector2 canvasSize, int outputWidth, int outputHeight, bool whole) {
    ++frame_;
    canvas_ = canvasSize;
    // The smaller ratio wins, so the whole canvas fits. A 1920 x 1080 canvas in a 1920 x 1200
    // output gets min(1, 1.11) = 1 and an offset of (1200 - 1080) / 2 = 60 pixels above and below.
    scale_ = std::min(outputWidth / canvasSize.x, outputHeight / canvasSize.y);
    offset_ = {(outputWidth - canvasSize.x * scale_) / 2, (outputHeight - canvasSize.y * scale_) / 2};
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (whole) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The base clip is the canvas itself, which keeps drawing out of the bars. PopClip never
    // removes it, so PushClip and ApplyClip find an entry to read.
    clips_.push_back({0, 0, canvasSize.x, canvasSize.y});
    ApplyClip();
}

void SdlRenderer::Paint(const DrawList& current, const DrawList* previous, bool whole, Vector2 canvasSize,
                        int outputWidth, int outputHeight) {
    const Rect canvas{0, 0, canvasSize.x, canvasSize.y};
    // Without a previous list there is nothing to compare with, and without a kept picture there
    // is nothing to paint over.
    whole = whole || !previous || !KeepsPicture();
    // Comes before the margin, which divides by the scale set here: at a scale of 2, two output
    // pixels are one canvas unit.
    BeginFrame(canvasSize, outputWidth, outputHeight, whole);
    // Edges are snapped to whole pixels and smoothed over one more: two pixels of margin cover them.
    const float margin = 2.0f / scale_;
    const std::vector<Rect> areas = whole ? std::vector{canvas} : current.RepaintAreas(*previous, canvas, margin);
    // The changes may add up to the whole canvas. The frame is then begun again as a whole one, so
    // that the bars are cleared too and PaintWhole can use its kept layer.
    if (areas.size() == 1 && areas.front() == canvas) {
        if (!whole) BeginFrame(canvasSize, outputWidth, outputHeight, true);
        PaintWhole(current, previous);
    } else {
        current.Replay(*this, areas, canvas, margin);
    }
    EndFrame();
}

// Three ways, tried in order: copy the kept picture back and replay only what follows it; paint
// the start shared with the previous list, keep that as the new picture and go on from there; or
// replay the full list.
void SdlRenderer::PaintWhole(const DrawList& current, const DrawList* previous) {
    // A start shorter than this is painted faster than its picture is copied.
    constexpr std::size_t SHORTEST_LAYER = 8;
    SDL_Surface* target = software_ ? Target() : nullptr;
    // Surfaces that need locking are left to the plain replay, since the steps below copy to and
    // from the surface without a lock.
    if (!target || SDL_MUSTLOCK(target)) return current.Replay(*this);
    // A kept picture of another size belongs to an output before a resize and is not used.
    const bool fits = layerPicture_ && layerPicture_->w == target->w && layerPicture_->h == target->h;
    // The layer counts only if all of it still begins the list. If it holds 40 commands and the
    // list shares just 39 with it, the picture already shows something outdated.
    if (fits && layer_.Size() > 0 && current.SharedStart(layer_) == layer_.Size()) {
        // SDL queues its draws, while the blit writes at once. Without the flush, the clear queued
        // by BeginFrame would run afterwards and wipe the copied picture.
        SDL_RenderFlush(renderer_);
        SDL_BlitSurface(layerPicture_, nullptr, target, nullptr);
        return current.ReplayFrom(*this, layer_.Size());
    }
    // What two lists in a row have in common is taken as the part likely to stay. With no previous
    // list this is 0, which leads to the full replay.
    const std::size_t stable = previous ? current.SharedStart(*previous) : 0;
    if (stable < SHORTEST_LAYER) return current.Replay(*this);
    const DrawList start = current.Start(stable);
    start.Replay(*this);
    // The surface must hold exactly the start of the list, with nothing left in the queue, before
    // it is copied into the layer.
    SDL_RenderFlush(renderer_);
    // The surface is made anew only when the size changed. If that fails, the pointer is null, the
    // layer is skipped and the frame is still finished below.
    if (!fits) {
        SDL_FreeSurface(layerPicture_);
        layerPicture_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, target->format->format);
    }
    if (layerPicture_) {
        // Without blending, the blit copies pixels as they are, alpha included. The mode stays on
        // the layer's surface, so copying it back later replaces the target's pixels too.
        SDL_SetSurfaceBlendMode(layerPicture_, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(target, nullptr, layerPicture_, nullptr);
        // The list and the picture are updated together: layer_ has to describe exactly what
        // layerPicture_ shows.
        layer_ = start;
    }
    current.ReplayFrom(*this, stable);
}

// A cached texture goes once its age exceeds the limit: a text last used in frame 10 outlives
// frame 130 and is destroyed in frame 131. This runs after the replay, when references handed out
// by the caches are no longer in use.
void SdlRenderer::EndFrame() {
    const auto unusedFor = [this](long frames) {
        return [this, frames](const CachedTexture& t) { return frame_ - t.lastUsed > frames; };
    };
    DestroyWhere(discs_, unusedFor(SHAPE_KEEP_FRAMES));
    DestroyWhere(turned_, unusedFor(SHAPE_KEEP_FRAMES));
    // Copies at one size: a resized window leaves the old ones unused.
    DestroyWhere(prescaled_, unusedFor(TEXT_KEEP_FRAMES));
    DestroyWhere(tiles_, unusedFor(TEXT_KEEP_FRAMES));
    DestroyWhere(texts_, unusedFor(TEXT_KEEP_FRAMES));
    // A size seen in one frame and not drawn in the next is forgotten, so Prescaled starts waiting
    // again if it returns later.
    std::erase_if(prescaleSeen_, [this](const auto& entry) { return frame_ - entry.second > 1; });
    // Sprite textures do not age. They live as long as something else owns the bitmap, so a sprite
    // that is hidden for long needs no new upload.
    std::erase_if(sprites_, [](auto& entry) {
        if (!entry.second.bitmap.expired()) return false;
        SDL_DestroyTexture(entry.second.texture.texture);
        return true;
    });
}

// Undoes ToOutput and turns y around, as drawing counts y downwards. With a canvas height of 1080,
// scale 1 and offset 60, output y 60 gives 1080 and output y 1140 gives 0.
Vector2 SdlRenderer::OutputToCanvas(float x, float y) const {
    return {(x - offset_.x) / scale_, canvas_.y - (y - offset_.y) / scale_};
}

// The result is not rounded. Callers round edges rather than sizes, which lets neighbouring shapes
// share the same pixel border.
Rect SdlRenderer::ToOutput(const Rect& r) const {
    return {offset_.x + r.x * scale_, offset_.y + r.y * scale_, r.width * scale_, r.height * scale_};
}

void SdlRenderer::ApplyClip() {
    const Rect r = ToOutput(clips_.back());
    // Rounded outwards, so a pixel the clip covers partly is still drawn: 10.4 to 20.2 becomes 10
    // to 21, a width of 11.
    const SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                        static_cast<int>(std::ceil(r.xMax()) - std::floor(r.x)),
                        static_cast<int>(std::ceil(r.yMax()) - std::floor(r.y))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

// Cutting with the current top means a nested clip can shrink the visible area but not widen it.
// BeginFrame must have put the base clip there first.
void SdlRenderer::PushClip(const Rect& rect) {
    clips_.push_back(clips_.back().Intersect(rect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // A surplus call leaves the base clip in place, so drawing stays limited to the canvas.
    if (clips_.size() > 1) clips_.pop_back();
    ApplyClip();
}

// A fill of the canvas area, not SDL_RenderClear: it obeys the current clip, leaves the bars alone
// and blends a translucent colour.
void SdlRenderer::Clear(Color color) {
    const Rect r = ToOutput({0, 0, canvas_.x, canvas_.y});
    const SDL_FRect rect{r.x, r.y, r.width, r.height};
    SetDrawColor(color);
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::Copy(SDL_Texture* texture, const Rect* source, const Box& box, Color color) {
    if (!texture) return;
    // Colour and alpha modulation stay on the texture, and cached textures are shared between
    // draws, so both are set for each copy.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    const Rect d = ToOutput(box.Bounds());
    SDL_Rect src;
    if (source) {
        // At least one source pixel in each direction: a thin slice could otherwise round to an
        // empty rectangle.
        src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
               std::max(1, static_cast<int>(std::lround(source->width))),
               std::max(1, static_cast<int>(std::lround(source->height)))};
    }
    if (box.angle == 0.0f) {
        // Edges snapped to whole pixels: the parts of a sliced picture meet without seams.
        const int x0 = static_cast<int>(std::lround(d.x)), y0 = static_cast<int>(std::lround(d.y));
        // Sizes come from the rounded edges. A box from 10.4 to 20.6 covers 10 to 21, so it is 11
        // wide, and a neighbour starting at 20.6 begins at 21; rounding the width 10.2 to 10 would
        // leave a gap.
        const SDL_Rect dest{x0, y0, static_cast<int>(std::lround(d.xMax())) - x0,
                            static_cast<int>(std::lround(d.yMax())) - y0};
        if (dest.w > 0 && dest.h > 0) SDL_RenderCopy(renderer_, texture, source ? &src : nullptr, &dest);
        return;
    }
    const SDL_FRect dest{d.x, d.y, d.width, d.height};
    // With a null centre, SDL turns the picture about the middle of the destination, clockwise and
    // in degrees.
    SDL_RenderCopyExF(renderer_, texture, source ? &src : nullptr, &dest, box.angle, nullptr, SDL_FLIP_NONE);
}

// One white pixel, made on first use, that Copy stretches and tints into a box of any size and
// colour.
SDL_Texture* SdlRenderer::White() {
    if (!white_) {
        const Uint32 pixel = 0xFFFFFFFFu;
        white_ = MakeTexture(renderer_, 1, 1, &pixel);
    }
    return white_;
}

// The blend mode and colour stay set on the renderer, so this has to come right before the fills
// that use them.
void SdlRenderer::SetDrawColor(Color color) {
    // Opaque colours are written without blending, which the software renderer does much faster.
    SDL_SetRenderDrawBlendMode(renderer_, color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
}

const SdlRenderer::CachedTexture& SdlRenderer::Turned(int width, int height, int step) {
    // Width from bit 40, height in bits 20 to 39, step below: the parts do not mix while height
    // and step stay under 2^20. Colour is left out because tinting supplies it.
    const std::uint64_t key = static_cast<std::uint64_t>(width) << 40 | static_cast<std::uint64_t>(height) << 20 |
                              static_cast<std::uint64_t>(step);
    auto found = turned_.find(key);
    if (found != turned_.end()) {
        found->second.lastUsed = frame_;
        return found->second;
    }
    // The diagonal is the widest a turned box can get, and two more pixels leave room for the
    // smoothed edge: a 30 x 40 box needs 50 + 2 = 52.
    const int side = static_cast<int>(std::ceil(std::hypot(width, height))) + 2;
    const float angle = static_cast<float>(step) * TURN_STEP * DEG_TO_RAD;
    const float c = std::cos(angle), s = std::sin(angle);
    // All bytes start at 255, so every pixel is white, and the loops only replace the alpha.
    std::vector<Uint8> pixels(static_cast<std::size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < TURN_SAMPLES; ++sy)
                for (int sx = 0; sx < TURN_SAMPLES; ++sx) {
                    // The sample in the box's own frame (turned back about the centre).
                    const float px = x + (sx + 0.5f) / TURN_SAMPLES - side / 2.0f;
                    const float py = y + (sy + 0.5f) / TURN_SAMPLES - side / 2.0f;
                    // Turning the sample back by the angle makes the test a plain comparison with
                    // half the width and half the height.
                    const float u = px * c + py * s, v = -px * s + py * c;
                    inside += std::fabs(u) <= width / 2.0f && std::fabs(v) <= height / 2.0f;
                }
            // Alpha is the share of the 16 samples inside: 8 of them give 255 * 8 / 16 = 127.
            pixels[(static_cast<std::size_t>(y) * side + x) * 4 + 3] =
                static_cast<Uint8>(255 * inside / (TURN_SAMPLES * TURN_SAMPLES));
        }
    }
    CachedTexture turned{MakeTexture(renderer_, side, side, pixels.data()), side, side, frame_};
    // References into an unordered_map survive later insertions, so the result stays valid until
    // EndFrame erases the entry.
    return turned_.emplace(key, turned).first->second;
}

void SdlRenderer::FillTurned(const Box& box, Color color) {
    const int width = std::max(1, static_cast<int>(std::lround(box.size.x * scale_)));
    const int height = std::max(1, static_cast<int>(std::lround(box.size.y * scale_)));
    // The second modulo brings negative angles into range: -10 degrees rounds to step -3, then -3
    // + 120 = 117, which is 351 degrees.
    const int step = ((static_cast<int>(std::lround(box.angle / TURN_STEP)) % TURN_STEPS) + TURN_STEPS) % TURN_STEPS;
    const CachedTexture& turned = Turned(width, height, step);
    if (!turned.texture) return;
    SDL_SetTextureColorMod(turned.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(turned.texture, Channel(color.a));
    // A rectangle without size carries the centre point through the canvas mapping.
    const Vector2 centre = ToOutput(Rect{box.center.x, box.center.y, 0, 0}).min();
    // The destination has the texture's own size, so the copy is neither scaled nor turned; only
    // its position is rounded.
    const SDL_Rect dest{static_cast<int>(std::lround(centre.x - turned.width / 2.0f)),
                        static_cast<int>(std::lround(centre.y - turned.height / 2.0f)), turned.width, turned.height};
    SDL_RenderCopy(renderer_, turned.texture, nullptr, &dest);
}

// The window's surface is asked for each time, because SDL replaces it when the window is resized.
SDL_Surface* SdlRenderer::Target() const {
    if (target_) return target_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// True means the fill is dealt with, including when nothing of it is visible; false asks FillBox
// to let SDL draw it.
bool SdlRenderer::BlendLarge(const SDL_Rect& rect, Color color) {
    SDL_Surface* surface = Target();
    // The byte order of the pattern below holds for this format only, and the pixels are written
    // without a lock.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface)) return false;
    SDL_Rect clip, area;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&rect, &whole, &area)) return true;
    // Direct writes bypass SDL's clipping, so the area is cut to the surface and to the clip here.
    // An area outside either leaves nothing to draw.
    SDL_RenderGetClipRect(renderer_, &clip);
    if (SDL_RenderIsClipEnabled(renderer_) && !SDL_IntersectRect(&area, &clip, &area)) return true;
    // What was queued before is drawn first.
    SDL_RenderFlush(renderer_);
    // The software renderer's blend of a colour: each channel c * a / 255 plus the pixel's channel
    // times (255 - a) / 255, both rounded down; t / 255 is (t + 1 + (t >> 8)) >> 8 for these t.
    const unsigned a = Channel(color.a);
    const auto times = [](unsigned x, unsigned y) { return static_cast<std::uint8_t>(x * y / 255); };
    // ARGB8888 in memory, lowest byte first: blue, green, red, alpha; four pixels at a time.
    std::array<std::uint8_t, 16> add;
    for (std::size_t i = 0; i < add.size(); i += 4)
        add[i] = times(Channel(color.b), a), add[i + 1] = times(Channel(color.g), a),
        add[i + 2] = times(Channel(color.r), a), add[i + 3] = static_cast<std::uint8_t>(a);
    // Rows are found by the surface's pitch, which may exceed width * 4. For black at alpha 0.5, a
    // is 128 and k is 127: a channel of 200 becomes 99, and an alpha of 255 becomes 127 + 128 =
    // 255, so the surface stays opaque.
    for (int y = area.y; y < area.y + area.h; ++y)
        BlendRow(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch + area.x * 4,
                 area.w * 4, add, static_cast<std::uint16_t>(255 - a));
    return true;
}

void SdlRenderer::FillBox(const Box& box, Color color) {
    // In software a turned box is copied from a cached mask; on a GPU, rotating one stretched
    // white pixel is enough.
    if (box.angle != 0.0f) return software_ ? FillTurned(box, color) : Copy(White(), nullptr, box, color);
    const Rect r = ToOutput(box.Bounds());
    const SDL_FRect rect{r.x, r.y, r.width, r.height};
    // Larger translucent fills are blended here, many pixels at a time (the same rectangle as SDL's:
    // its corner and size cut to whole pixels).
    constexpr float LARGE = 256 * 256;
    // BlendLarge stands last because it draws: the cheap tests must pass first. When it returns
    // false, nothing was drawn and SDL's fill below takes over.
    if (software_ && color.a < 1.0f && color.a > 0.0f && r.width * r.height >= LARGE &&
        BlendLarge({static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(1, static_cast<int>(rect.w)),
                    std::max(1, static_cast<int>(rect.h))},
                   color))
        return;
    SetDrawColor(color);
    SDL_RenderFillRectF(renderer_, &rect);
}

const SdlRenderer::CachedTexture& SdlRenderer::Disc(int diameter, Color color) {
    // Clamped before the key is built, so larger requests share one entry. 2048 pixels a side
    // already take 16 MiB.
    diameter = std::clamp(diameter, 2, 2048);
    const Uint32 rgba = static_cast<Uint32>(Channel(color.r)) << 24 |
                        static_cast<Uint32>(Channel(color.g)) << 16 |
                        static_cast<Uint32>(Channel(color.b)) << 8 | Channel(color.a);
    // The diameter is in the upper 32 bits and the colour in the lower. Alpha belongs to the key
    // because it is baked into the pixels.
    const std::uint64_t key = static_cast<std::uint64_t>(diameter) << 32 | rgba;
    auto found = discs_.find(key);
    if (found != discs_.end()) {
        found->second.lastUsed = frame_;
        return found->second;
    }
    const float r = diameter / 2.0f;
    std::vector<Uint8> pixels(static_cast<std::size_t>(diameter) * diameter * 4);
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Coverage falls from full to none over one pixel across the rim. With a diameter of
            // 10, a pixel centre 4.5 from the middle is full, one at 5 is half covered and one at
            // 5.5 is empty.
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            Uint8* p = &pixels[(static_cast<std::size_t>(y) * diameter + x) * 4];
            p[0] = Channel(color.r);
            p[1] = Channel(color.g);
            p[2] = Channel(color.b);
            p[3] = Channel(coverage * color.a);
        }
    }
    CachedTexture disc{MakeTexture(renderer_, diameter, diameter, pixels.data()), diameter, diameter, frame_};
    return discs_.emplace(key, disc).first->second;
}

void SdlRenderer::FillEllipse(const Box& box, Color color) {
    const Rect o = ToOutput(box.Bounds());
    const int diameter = static_cast<int>(std::lround(std::max(o.width, o.height)));
    // Compared after rounding, so 20.4 x 19.6 still counts as a circle of 20 pixels and avoids a
    // scaled copy.
    if (box.angle == 0.0f && std::lround(o.width) == std::lround(o.height)) {
        // A circle: copied unscaled, snapped to whole pixels.
        const SDL_Rect dest{static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.y)), diameter,
                            diameter};
        SDL_RenderCopy(renderer_, Disc(diameter, color).texture, nullptr, &dest);
        return;
    }
    // A disc as wide as the longer side is squeezed into the box, so it shrinks rather than grows.
    // It already has its colour, hence the default tint.
    Copy(Disc(diameter, color).texture, nullptr, box, Color{});
}

void SdlRenderer::FillRoundedBox(const Box& box, float radius, Color color) {
    const Rect b = box.Bounds();
    // At most half the shorter side, so opposite corners cannot overlap: a 200 x 40 box asked for
    // a radius of 30 gets 20.
    radius = std::clamp(radius, 0.0f, std::min(b.width, b.height) / 2);
    const int r = static_cast<int>(std::lround(radius * scale_));
    // A turned rounded box (a confetti piece) is small enough to draw square.
    if (r < 1 || box.angle != 0.0f) return FillBox(box, color);
    // Snapped to whole output pixels: the corners are quarters of a disc copied unscaled and the
    // rest is filled, and neighbouring parts meet without gaps.
    const Rect o = ToOutput(b);
    const int x0 = static_cast<int>(std::lround(o.x)), x3 = static_cast<int>(std::lround(o.xMax()));
    const int y0 = static_cast<int>(std::lround(o.y)), y3 = static_cast<int>(std::lround(o.yMax()));
    const int x1 = x0 + r, x2 = x3 - r, y1 = y0 + r, y2 = y3 - r;
    SetDrawColor(color);
    // A middle column of full height and two side strips between the corners. They do not overlap,
    // so a translucent colour is not blended twice anywhere. When the corners use up a whole side,
    // a fill comes out empty and is skipped.
    const SDL_Rect fills[3] = {{x1, y0, x2 - x1, y3 - y0}, {x0, y1, r, y2 - y1}, {x2, y1, r, y2 - y1}};
    for (const SDL_Rect& fill : fills)
        if (fill.w > 0 && fill.h > 0) SDL_RenderFillRect(renderer_, &fill);
    // An even diameter splits into four quarters of exactly r x r pixels.
    SDL_Texture* disc = Disc(2 * r, color).texture;
    const SDL_Rect sources[4] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
    const SDL_Rect dests[4] = {{x0, y0, r, r}, {x2, y0, r, r}, {x0, y2, r, r}, {x2, y2, r, r}};
    for (int i = 0; i < 4; ++i)
        SDL_RenderCopy(renderer_, disc, &sources[i], &dests[i]);
}

// Looked up by id alone: once a texture exists, the bitmap is not looked at again, so changed
// pixels under the same id would not show.
SDL_Texture* SdlRenderer::SpriteTexture(const Sprite& sprite) {
    auto found = sprites_.find(sprite.id);
    if (found != sprites_.end()) return found->second.texture.texture;
    if (!sprite.bitmap || sprite.bitmap->Empty()) return nullptr;
    const Bitmap& bitmap = *sprite.bitmap;
    SDL_Texture* texture = MakeTexture(renderer_, bitmap.width, bitmap.height, bitmap.rgba.data());
    // Walks the alpha bytes, the fourth of each pixel, and stops at the first that is not 255.
    // Done once here so that DrawSprite can skip blending cheaply.
    bool opaque = true;
    for (std::size_t i = 3; i < bitmap.rgba.size() && opaque; i += 4)
        opaque = bitmap.rgba[i] == 255;
    // The entry holds the bitmap weakly, so the cache does not keep it alive and EndFrame can tell
    // when it is gone.
    sprites_[sprite.id] = {sprite.bitmap, {texture, bitmap.width, bitmap.height, frame_}, opaque};
    return texture;
}

SDL_Texture* SdlRenderer::Prescaled(const Sprite& sprite, const SDL_Rect& source, int width, int height,
                                    bool mayWait) {
    // Part and target size both belong to the key: sprite 7, its part 64 x 64 at the origin, shown
    // at 96 x 96, gives "7:0,0,64,64:96x96".
    const std::string key = std::to_string(sprite.id) + ":" + std::to_string(source.x) + "," +
                            std::to_string(source.y) + "," + std::to_string(source.w) + "," +
                            std::to_string(source.h) + ":" + std::to_string(width) + "x" + std::to_string(height);
    auto found = prescaled_.find(key);
    if (found != prescaled_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    if (mayWait) {
        // On first sight the size is noted with the current frame, so every draw in that frame
        // gets null. In the next frame the stored number is older, and the copy is made.
        if (auto seen = prescaleSeen_.try_emplace(key, frame_).first; seen->second == frame_) return nullptr;
    }
    prescaleSeen_.erase(key);
    const Bitmap& bitmap = *sprite.bitmap;
    // This surface borrows the bitmap's memory: it is only read from, and freeing the surface
    // leaves the pixels alone.
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.rgba.data()), bitmap.width,
                                           bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = nullptr;
    SDL_Rect part = source;
    // The same linear stretch the software renderer makes of the part on every copy.
    if (picture && scaled && SDL_SoftStretchLinear(picture, &part, scaled, nullptr) == 0)
        texture = MakeTexture(renderer_, width, height, scaled->pixels);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(scaled);
    // Only a copy that worked is kept. After a failure the caller gets null and draws the sprite
    // scaled.
    if (texture) prescaled_[key] = {texture, width, height, frame_};
    return texture;
}

// The key is the value UniformColour read, in memory order, so filling the pixels with it
// reproduces the same RGBA bytes.
SDL_Texture* SdlRenderer::Tile(std::uint32_t rgba) {
    if (auto found = tiles_.find(rgba); found != tiles_.end()) {
        found->second.lastUsed = frame_;
        return found->second.texture;
    }
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(TILE) * TILE, rgba);
    SDL_Texture* texture = MakeTexture(renderer_, TILE, TILE, pixels.data());
    if (texture) tiles_[rgba] = {texture, TILE, TILE, frame_};
    return texture;
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Box& box, Color tint, Rect uv) {
    // Comes first because it also creates the entry whose `opaque` flag is read below.
    SDL_Texture* texture = SpriteTexture(sprite);
    if (!texture) return;
    // An opaque picture (a background) is copied without blending.
    const bool whole = uv == Rect{0, 0, 1, 1};
    // A tint may carry alpha of its own, so only an untinted, unturned picture goes without
    // blending.
    const bool opaque = sprites_[sprite.id].opaque && tint == Color{} && box.angle == 0.0f;
    const Rect source{uv.x * sprite.width(), uv.y * sprite.height(), uv.width * sprite.width(),
                      uv.height * sprite.height()};
    if (software_ && box.angle == 0.0f) {
        // In software, from a copy made at the size it is shown at: scaling every frame is what
        // software does slowest, and a copy of the same size clips exactly (a scaled one, clipped,
        // samples its source a little differently), so that repainting part of a frame gives the
        // same pixels as painting all of it.
        const Rect o = ToOutput(box.Bounds());
        // The same rounding of edges as in Copy, so a sprite covers the same pixels whichever way
        // it is drawn.
        const int x0 = static_cast<int>(std::lround(o.x)), y0 = static_cast<int>(std::lround(o.y));
        const SDL_Rect dest{x0, y0, static_cast<int>(std::lround(o.xMax())) - x0,
                            static_cast<int>(std::lround(o.yMax())) - y0};
        const SDL_Rect part{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                            std::max(1, static_cast<int>(std::lround(source.width))),
                            std::max(1, static_cast<int>(std::lround(source.height)))};
        if (dest.w <= 0 || dest.h <= 0) return;
        // A part shown at its own size needs no scaling and goes straight to the plain copy at the
        // end.
        if (dest.w != part.w || dest.h != part.h) {
            if (const auto colour = UniformColour(*sprite.bitmap, part)) {
                SDL_Texture* tile = Tile(*colour);
                if (!tile) return;
                SDL_SetTextureBlendMode(tile, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(tile, Channel(tint.r), Channel(tint.g), Channel(tint.b));
                SDL_SetTextureAlphaMod(tile, Channel(tint.a));
                // The tiles start at the box's corner, and the last ones are cut on both sides of
                // the copy alike, so no tile is scaled.
                for (int y = dest.y; y < dest.y + dest.h; y += TILE)
                    for (int x = dest.x; x < dest.x + dest.w; x += TILE) {
                        const SDL_Rect piece{x, y, std::min(TILE, dest.x + dest.w - x),
                                             std::min(TILE, dest.y + dest.h - y)};
                        const SDL_Rect from{0, 0, piece.w, piece.h};
                        SDL_RenderCopy(renderer_, tile, &from, &piece);
                    }
                return;
            }
            const Rect clip = ToOutput(clips_.back());
            // Passed on as `mayWait`: a sprite the clip cuts gets its copy at once instead of
            // being drawn scaled for a frame.
            const bool uncut = dest.x >= clip.x && dest.y >= clip.y && dest.x + dest.w <= clip.xMax() &&
                               dest.y + dest.h <= clip.yMax();
            if (SDL_Texture* copy = Prescaled(sprite, part, dest.w, dest.h, uncut)) {
                SDL_SetTextureBlendMode(copy, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(copy, Channel(tint.r), Channel(tint.g), Channel(tint.b));
                SDL_SetTextureAlphaMod(copy, Channel(tint.a));
                SDL_RenderCopy(renderer_, copy, nullptr, &dest);
                return;
            }
        }
    }
    // Reached on a GPU, for turned sprites, for parts at their own size and when no prescaled copy
    // is available. The mode is set each time because the texture is shared by all draws of the
    // sprite.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Copy(texture, whole ? nullptr : &source, box, tint);
}

const SdlRenderer::CachedTexture* SdlRenderer::TextTexture(const std::string& text, FontFace face,
                                                           int pixelSize) {
    // The text comes last, after two numbers, so a colon inside it cannot make two keys equal.
    const std::string key =
        std::to_string(static_cast<int>(face)) + ":" + std::to_string(pixelSize) + ":" + text;
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = fonts_.Font(face, pixelSize);
    if (!font) return nullptr;
    // Rendered in white and tinted when copied, so one texture serves a text in all its colours.
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedTexture cached{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    // Failures are not cached, so the next draw of this text tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &texts_.emplace(key, cached).first->second;
}

void SdlRenderer::DrawText(std::string_view text, FontFace face, float size, Vector2 topLeft, Color color) {
    // The scale is part of the glyph size, so a resized window gets newly rendered text rather
    // than stretched text.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale_)));
    const CachedTexture* t = TextTexture(std::string(text), face, pixelSize);
    if (!t) return;
    // Drawn at its own pixel size, so glyphs stay sharp; it differs from the measured width by a
    // pixel or two at most.
    const float width = t->width / scale_;
    const float height = t->height / scale_;
    // A Box is given by its centre, so half the size is added to the top left corner.
    Copy(t->texture, nullptr, {{topLeft.x + width / 2, topLeft.y + height / 2}, {width, height}}, color);
}

}  // namespace Engine
