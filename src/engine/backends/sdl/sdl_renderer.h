#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/sdl_fonts.h"
#include "engine/object/draw_list.h"
#include "engine/object/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

namespace Engine {

// The Renderer over an SDL_Renderer, shared by the desktop window (GPU or software) and the
// headless screenshots (software, over a surface). The reference canvas is scaled to the output
// and centred with bars. Smooth shapes come from cached anti-aliased discs, made at the pixel size
// and in the colour they are drawn in (the software renderer scales and tints slowly): circles
// are whole discs, rounded rectangles four disc quarters around filled rectangles.
class SdlRenderer final : public Renderer {
public:
    // `target` is the surface a software renderer draws on, when the caller made it (headless);
    // a window's renderer draws on the window's surface.
    SdlRenderer(SDL_Renderer* renderer, const SdlFonts& fonts, SDL_Surface* target = nullptr);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    // Fits the canvas into the output and, for a whole frame, clears the bars.
    void BeginFrame(Vector2 canvasSize, int outputWidth, int outputHeight, bool whole = true);
    // Paints a frame after the one of `previous` (null for the first): only where the two lists
    // differ, over the picture the output kept, unless `whole`.
    void Paint(const DrawList& current, const DrawList* previous, bool whole, Vector2 canvasSize, int outputWidth,
               int outputHeight);
    // Whether the output keeps its picture from frame to frame (the software renderer's surface
    // does; a GPU's back buffer does not), so that a frame may repaint only what changed.
    bool KeepsPicture() const { return software_; }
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
    // An anti-aliased disc of that diameter in output pixels, in its colour: copying it needs no
    // colour modulation, which keeps the software renderer on its fast blending path.
    const CachedTexture& Disc(int diameter, Color color);
    void SetDrawColor(Color color);
    // A white anti-aliased rectangle of `width` x `height` pixels turned by `step` steps of
    // TURN_STEP degrees, on a square texture centred on it. Copied tinted, it draws a turned box
    // (a confetti piece) without the software renderer's rotation of a scaled copy on every draw.
    const CachedTexture& Turned(int width, int height, int step);
    void FillTurned(const Box& box, Color color);
    // Paints `current` whole. In software, the start of the list that stayed as it was (the
    // background, the board, the panels, the dimmed backdrop behind a window) is painted once, kept
    // as a picture and copied back while the list still starts with it.
    void PaintWhole(const DrawList& current, const DrawList* previous);
    // A large translucent fill (the dimmed backdrop behind a window) blended straight into the
    // software renderer's surface, with the renderer's own rounding but many pixels at a time; false
    // when there is no surface to blend into.
    bool BlendLarge(const SDL_Rect& rect, Color color);
    SDL_Surface* Target() const;
    // The part `source` of a sprite scaled once to `width` x `height` pixels. When `mayWait`, only
    // from the second frame that draws it at that size on (null before): a size that changes every
    // frame (a window that grows as it opens) is drawn scaled, instead of leaving a copy behind at
    // every size. Only a copy that no clip cuts may be drawn scaled, so that it samples its source
    // as the prescaled one does.
    SDL_Texture* Prescaled(const Sprite& sprite, const SDL_Rect& source, int width, int height, bool mayWait);
    SDL_Texture* SpriteTexture(const Sprite& sprite);
    // A square of one colour (RGBA bytes) to draw parts of that colour from.
    SDL_Texture* Tile(std::uint32_t rgba);
    const CachedTexture* TextTexture(const std::string& text, FontFace face, int pixelSize);
    void ApplyClip();

    SDL_Renderer* renderer_;
    const SdlFonts& fonts_;
    SDL_Surface* target_;
    Vector2 canvas_;
    float scale_ = 1.0f;
    Vector2 offset_;
    long frame_ = 0;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<std::uint64_t, CachedTexture> discs_;
    std::unordered_map<std::string, CachedTexture> prescaled_;
    std::unordered_map<std::string, long> prescaleSeen_;  // sizes drawn once, by the frame that drew them
    std::unordered_map<std::uint32_t, CachedTexture> tiles_;  // by colour
    std::unordered_map<std::uint64_t, CachedTexture> turned_;
    bool software_ = false;
    struct SpriteEntry {
        std::weak_ptr<const Bitmap> bitmap;
        CachedTexture texture;
        bool opaque = false;
    };
    std::unordered_map<std::uint64_t, SpriteEntry> sprites_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::vector<Rect> clips_;
    DrawList layer_;
    SDL_Surface* layerPicture_ = nullptr;
};

}  // namespace Engine
