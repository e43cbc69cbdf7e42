#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/renderer.h"
#include "engine/sdl/sdl_fonts.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// The Renderer over an SDL_Renderer, shared by the desktop window (GPU or software) and the
// headless screenshots (software, over a surface). The reference canvas is scaled to the output
// and centred with bars. Smooth shapes come from cached textures: circles with an anti-aliased
// edge, and rounded rectangles assembled from nine parts of a rounded-corner texture.
class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    // Fits the canvas into the output and clears the bars.
    void BeginFrame(Vector2 canvasSize, int outputWidth, int outputHeight);
    // Frees cached textures that were not used for a while.
    void EndFrame();
    // An output pixel on the canvas (reference units, y up).
    Vector2 OutputToCanvas(float x, float y) const;

    void Clear(Color color) override;
    void FillBox(const Box& box, Color color) override;
    void FillRoundedBox(const Box& box, float radius, Color color) override;
    void FillEllipse(const Box& box, Color color) override;
    void DrawSprite(const Sprite& sprite, const Box& box, Color tint, Rect uv) override;
    void DrawText(std::string_view text, FontFace face, float size, Vector2 topLeft, Color color) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long lastUsed = 0;
    };
    Rect ToOutput(const Rect& canvasRect) const;
    void Copy(SDL_Texture* texture, const Rect* source, const Box& box, Color color);
    SDL_Texture* White();
    // A white disc whose radius is the bucket at or above `radius` output pixels.
    const CachedTexture& Circle(float radius);
    // Rounded corners of the bucket at or above `radius` output pixels, around a solid middle.
    const CachedTexture& RoundedCorners(float radius);
    SDL_Texture* SpriteTexture(const Sprite& sprite);
    const CachedTexture* TextTexture(const std::string& text, FontFace face, int pixelSize);
    void ApplyClip();

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    Vector2 canvas_;
    float scale_ = 1.0f;
    Vector2 offset_;
    long frame_ = 0;
    SDL_Texture* white_ = nullptr;
    std::map<int, CachedTexture> circles_;
    std::map<int, CachedTexture> corners_;
    struct SpriteEntry {
        std::weak_ptr<const Bitmap> bitmap;
        CachedTexture texture;
    };
    std::unordered_map<std::uint64_t, SpriteEntry> sprites_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::vector<Rect> clips_;
};

}  // namespace Engine
