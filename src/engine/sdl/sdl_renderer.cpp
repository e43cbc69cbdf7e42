/*
 * Draws canvas shapes, sprites and text through an SDL_Renderer, using one scale and one offset
 * that BeginFrame works out, so BeginFrame has to come before any drawing. Shapes and text are
 * kept as white textures and coloured by modulation when copied, so that one texture serves all
 * colours. Shape textures stay until the destructor, while EndFrame drops text by age and sprites
 * once their bitmap is gone.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Counted in frames, not in time: text last drawn in frame 10 survives the end of frame 130 and is
// freed at the end of frame 131.
constexpr long TEXT_KEEP_FRAMES = 120;

// Clamped first, because converting an out-of-range float to Uint8 is undefined; the added half
// rounds to the nearest step, so 0.5 becomes 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The pixels must be tightly packed rows of four bytes in the order R, G, B, A, since the pitch is
// taken as width * 4. The caller owns the texture.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, const void* rgba) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts)
    : renderer_(renderer), fonts_(fonts) {}

// Only the textures are destroyed; the SDL_Renderer belongs to the caller and has to outlive this
// object, because destroying it frees its textures as well.
SdlRenderer::~SdlRenderer() {
    if (white_) SDL_DestroyTexture(white_);
    for (auto& [r, c] : circles_)
        SDL_DestroyTexture(c.texture);
    for (auto& [r, c] : corners_)
        SDL_DestroyTexture(c.texture);
    for (auto& [id, s] : sprites_)
        SDL_DestroyTexture(s.texture.texture);
    for (auto& [key, t] : texts_)
        SDL_DestroyTexture(t.texture);
}

void SdlRenderer::BeginFrame(Vector2 canvasSize, int outputWidth, int outputHeight) {
    ++frame_;
    canvas_ = canvasSize;
    // The smaller ratio lets the whole canvas fit: 1000 x 500 on an output of 1000 x 1000 gives
    // scale 1 and offset (0, 250), which leaves a bar of 250 pixels above and below.
    scale_ = std::min(outputWidth / canvasSize.x, outputHeight / canvasSize.y);
    offset_ = {(outputWidth - canvasSize.x * scale_) / 2, (outputHeight - canvasSize.y * scale_) / 2};
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The canvas itself is the lowest clip: it keeps drawing out of the bars and gives ApplyClip
    // and PushClip an entry to read.
    clips_.push_back({0, 0, canvasSize.x, canvasSize.y});
    ApplyClip();
}

void SdlRenderer::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > TEXT_KEEP_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        // The entry holds the bitmap weakly, so the cache does not keep it alive; its texture goes
        // at the first EndFrame after the last owner let go.
        if (it->second.bitmap.expired()) {
            SDL_DestroyTexture(it->second.texture.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
}

// Undoes the scale and offset and turns y over. With a canvas 500 high, scale 1 and offset 250,
// output y 250 is canvas y 500 and output y 750 is 0.
Vector2 SdlRenderer::OutputToCanvas(float x, float y) const {
    return {(x - offset_.x) / scale_, canvas_.y - (y - offset_.y) / scale_};
}

// Here y is not turned over: the rectangles given to the drawing calls count y down from the top,
// unlike the result of OutputToCanvas.
Rect SdlRenderer::ToOutput(const Rect& r) const {
    return {offset_.x + r.x * scale_, offset_.y + r.y * scale_, r.width * scale_, r.height * scale_};
}

void SdlRenderer::ApplyClip() {
    const Rect r = ToOutput(clips_.back());
    // Rounded outwards, so that partly covered pixels at the edge are not cut off: a span from
    // 10.4 to 20.2 becomes 10 to 21, a width of 11.
    const SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                        static_cast<int>(std::ceil(r.xMax()) - std::floor(r.x)),
                        static_cast<int>(std::ceil(r.yMax()) - std::floor(r.y))};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::PushClip(const Rect& rect) {
    // Intersected with the clip in force, so a nested clip can narrow the area but not widen it.
    clips_.push_back(clips_.back().Intersect(rect));
    ApplyClip();
}

void SdlRenderer::PopClip() {
    // The canvas entry stays even when there are more pops than pushes, because ApplyClip reads
    // the last entry.
    if (clips_.size() > 1) clips_.pop_back();
    ApplyClip();
}

// Fills only the canvas area, within the current clip, so the bars keep the black from BeginFrame.
void SdlRenderer::Clear(Color color) {
    const Rect r = ToOutput({0, 0, canvas_.x, canvas_.y});
    const SDL_FRect rect{r.x, r.y, r.width, r.height};
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

void SdlRenderer::Copy(SDL_Texture* texture, const Rect* source, const Box& box, Color color) {
    if (!texture) return;
    // The modulation stays on the texture after a copy, and cached textures are shared between
    // calls, so it is set anew each time.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    const Rect d = ToOutput(box.Bounds());
    const SDL_FRect dest{d.x, d.y, d.width, d.height};
    SDL_Rect src;
    if (source) {
        src = {static_cast<int>(std::lround(source->x)), static_cast<int>(std::lround(source->y)),
               std::max(1, static_cast<int>(std::lround(source->width))),
               std::max(1, static_cast<int>(std::lround(source->height)))};
    }
    if (box.angle == 0.0f)
        SDL_RenderCopyF(renderer_, texture, source ? &src : nullptr, &dest);
    else
        SDL_RenderCopyExF(renderer_, texture, source ? &src : nullptr, &dest, box.angle, nullptr,
                          SDL_FLIP_NONE);
}

SDL_Texture* SdlRenderer::White() {
    if (!white_) {
        const Uint32 pixel = 0xFFFFFFFFu;
        white_ = MakeTexture(renderer_, 1, 1, &pixel);
    }
    return white_;
}

void SdlRenderer::FillBox(const Box& box, Color color) {
    // SDL's rectangle fill cannot turn, so a turned box is the single white pixel stretched to its
    // size and rotated about its centre.
    if (box.angle != 0.0f) return Copy(White(), nullptr, box, color);
    const Rect r = ToOutput(box.Bounds());
    const SDL_FRect rect{r.x, r.y, r.width, r.height};
    SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_RenderFillRectF(renderer_, &rect);
}

// The radius is rounded up to a power of two from 8 to 1024, so a shape that changes size needs
// only a few textures. A radius of 100 uses bucket 128, a texture of 256 x 256 that is shrunk when
// drawn; beyond 1024 the largest one is enlarged.
const SdlRenderer::CachedTexture& SdlRenderer::Circle(float radius) {
    int bucket = 8;
    while (bucket < radius && bucket < 1024)
        bucket *= 2;
    auto found = circles_.find(bucket);
    if (found != circles_.end()) return found->second;
    const int size = bucket * 2;
    std::vector<Uint8> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - bucket, dy = y + 0.5f - bucket;
            // Measured from the pixel's centre, the edge fades over one pixel: in bucket 8 a
            // distance of 7.5 gives 1, 7.8 gives 0.7 and 8.5 gives 0.
            const float coverage = std::clamp(bucket - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] = Channel(coverage);
        }
    }
    CachedTexture circle{MakeTexture(renderer_, size, size, pixels.data()), size, size, 0};
    // References into a std::map stay valid when further buckets are added.
    return circles_.emplace(bucket, circle).first->second;
}

void SdlRenderer::FillEllipse(const Box& box, Color color) {
    // The longer side picks the disc and Copy squeezes it to the box: 100 x 40 units at scale 2
    // make a radius of 100 pixels, so bucket 128.
    const CachedTexture& circle = Circle(std::max(box.size.x, box.size.y) * scale_ / 2);
    Copy(circle.texture, nullptr, box, color);
}

const SdlRenderer::CachedTexture& SdlRenderer::RoundedCorners(float radius) {
    int bucket = 4;
    while (bucket < radius && bucket < 512)
        bucket *= 2;
    auto found = corners_.find(bucket);
    if (found != corners_.end()) return found->second;
    // Four quarter discs around a solid middle of 2 x 2 pixels: the nine parts of any rounded box.
    const int size = bucket * 2 + 2;
    std::vector<Uint8> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // The distance is taken to the nearest point of the solid middle. Beside the middle
            // the outermost pixel lies bucket - 0.5 away and keeps full coverage, so straight
            // sides stay solid and only the corners fade.
            const float cx = std::clamp(px, static_cast<float>(bucket), static_cast<float>(bucket + 2));
            const float cy = std::clamp(py, static_cast<float>(bucket), static_cast<float>(bucket + 2));
            const float d = std::hypot(px - cx, py - cy);
            pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                Channel(std::clamp(bucket - d + 0.5f, 0.0f, 1.0f));
        }
    }
    CachedTexture corners{MakeTexture(renderer_, size, size, pixels.data()), size, size, 0};
    return corners_.emplace(bucket, corners).first->second;
}

void SdlRenderer::FillRoundedBox(const Box& box, float radius, Color color) {
    const Rect b = box.Bounds();
    // Limited to half the shorter side, or opposite corners would overlap: a box of 100 x 20 with
    // radius 30 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(b.width, b.height) / 2);
    // A turned rounded box (a confetti piece) is small enough to draw square.
    if (radius * scale_ < 0.75f || box.angle != 0.0f) return FillBox(box, color);
    const CachedTexture& corners = RoundedCorners(radius * scale_);
    const int q = (corners.width - 2) / 2;  // source size of a corner
    // The parts are snapped to whole output pixels so that neighbours meet without gaps.
    const Rect o = ToOutput(b);
    const float r = radius * scale_;
    // Each cut is rounded once and used by the parts on both sides of it, so rounding cannot pull
    // them apart.
    const int xs[4] = {static_cast<int>(std::lround(o.x)), static_cast<int>(std::lround(o.x + r)),
                       static_cast<int>(std::lround(o.xMax() - r)), static_cast<int>(std::lround(o.xMax()))};
    const int ys[4] = {static_cast<int>(std::lround(o.y)), static_cast<int>(std::lround(o.y + r)),
                       static_cast<int>(std::lround(o.yMax() - r)), static_cast<int>(std::lround(o.yMax()))};
    // The matching cuts in the texture: bucket 16 gives 0, 16, 18 and 34. The corners are scaled
    // from q to the wanted radius, and the two middle pixels are stretched over the rest.
    const int us[4] = {0, q, q + 2, q * 2 + 2};
    SDL_SetTextureColorMod(corners.texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(corners.texture, Channel(color.a));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const SDL_Rect dest{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // When the radius is half a side, the middle strip can shrink to nothing.
            if (dest.w <= 0 || dest.h <= 0) continue;
            const SDL_Rect source{us[i], us[j], us[i + 1] - us[i], us[j + 1] - us[j]};
            SDL_RenderCopy(renderer_, corners.texture, &source, &dest);
        }
    }
}

// The lookup goes by id alone, so an id has to stand for the same bitmap for as long as its entry
// is cached.
SDL_Texture* SdlRenderer::SpriteTexture(const Sprite& sprite) {
    auto found = sprites_.find(sprite.id);
    if (found != sprites_.end()) return found->second.texture.texture;
    if (!sprite.bitmap || sprite.bitmap->Empty()) return nullptr;
    const Bitmap& bitmap = *sprite.bitmap;
    SDL_Texture* texture = MakeTexture(renderer_, bitmap.width, bitmap.height, bitmap.rgba.data());
    sprites_[sprite.id] = {sprite.bitmap, {texture, bitmap.width, bitmap.height, frame_}};
    return texture;
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Box& box, Color tint, Rect uv) {
    SDL_Texture* texture = SpriteTexture(sprite);
    const Rect source{uv.x * sprite.width(), uv.y * sprite.height(), uv.width * sprite.width(),
                      uv.height * sprite.height()};
    // The full range passes no source, which copies the whole texture without rounding; otherwise
    // uv is a fraction of the sprite, so x 0.5 of a width of 64 starts at pixel 32.
    const bool whole = uv == Rect{0, 0, 1, 1};
    Copy(texture, whole ? nullptr : &source, box, tint);
}

const SdlRenderer::CachedTexture* SdlRenderer::TextTexture(const std::string& text, FontFace face,
                                                           int pixelSize) {
    // The pixel size is part of the key, so a new output scale renders the text afresh. The colour
    // is not, because the glyphs are rendered white and tinted by Copy.
    const std::string key =
        std::to_string(static_cast<int>(face)) + ":" + std::to_string(pixelSize) + ":" + text;
    auto found = texts_.find(key);
    if (found != texts_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    TTF_Font* font = fonts_.Font(face, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedTexture cached{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The pointer survives later insertions, as elements of an unordered_map do not move, and ends
    // when EndFrame erases the entry.
    return &texts_.emplace(key, cached).first->second;
}

void SdlRenderer::DrawText(std::string_view text, FontFace face, float size, Vector2 topLeft, Color color) {
    // The font is asked for in output pixels: size 12 at scale 1.5 gives 18.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * scale_)));
    const CachedTexture* t = TextTexture(std::string(text), face, pixelSize);
    if (!t) return;
    // Drawn at its own pixel size, so glyphs stay sharp; it differs from the measured width by a
    // pixel or two at most.
    const float width = t->width / scale_;
    const float height = t->height / scale_;
    // Copy multiplies by the scale again, so the texture lands at its own size; the box takes a
    // centre, hence the half width and height added to the corner.
    Copy(t->texture, nullptr, {{topLeft.x + width / 2, topLeft.y + height / 2}, {width, height}}, color);
}

}  // namespace Engine
