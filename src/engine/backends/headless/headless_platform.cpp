/*
 * Runs a world without a window, drawing through SDL's software renderer into a surface in memory,
 * and keeps log lines for the caller to collect. Open installs the sound, HTTP and font services
 * and makes the surface; it must succeed before anything is painted. Paint draws one frame and
 * keeps its draw list for the next, and Capture and Screenshot build on it, while CaptureAfresh
 * works apart from that state.
 */
#include "engine/backends/headless/headless_platform.h"

#include <SDL.h>

#include <fstream>

#include "engine/backends/headless/recording_http.h"
#include "engine/backends/sdl/curl_http.h"
#include "engine/backends/sdl/sdl_fonts.h"
#include "engine/backends/sdl/sdl_renderer.h"
#include "engine/base/device.h"
#include "engine/object/world.h"
#include "engine/platform/picture/picture_codec.h"
#include "engine/toolkit/sound/recording_output.h"

namespace Engine {

HeadlessPlatform::HeadlessPlatform() = default;

HeadlessPlatform::~HeadlessPlatform() {
    // The sink captures `this`, so it must be gone before the object is.
    if (logSink_) Log::RemoveSink(logSink_);
    AudioOutput::SetCurrent(nullptr);
    HttpClient::SetCurrent(nullptr);
    FontService::SetCurrent(nullptr);
    // The painter uses the renderer, which draws into the surface, so they are released in that
    // order.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool HeadlessPlatform::Open(Vector2 canvas, const std::string& fontFolder) {
    // The sink goes in first, so that messages logged by the later steps of opening are kept too.
    logSink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        log_.push_back({level, std::string(text)});
    });
    auto sounds = std::make_unique<RecordingOutput>();
    // Ownership moves on to the service in the next line; this plain pointer is kept for access to
    // the recorder, and http_ works the same way.
    sounds_ = sounds.get();
    AudioOutput::SetCurrent(std::move(sounds));
    auto http = std::make_unique<RecordingHttp>(std::make_unique<CurlHttp>());
    http_ = http.get();
    HttpClient::SetCurrent(std::move(http));
    fonts_ = std::make_unique<SdlFonts>();
    if (!fonts_->Load(fontFolder.empty() ? SdlFonts::DEFAULT_FOLDER : fontFolder)) return false;
    FontService::SetCurrent(fonts_.get());
    return CreateSurface(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
}

bool HeadlessPlatform::ResizeScreen(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    return CreateSurface(width, height);
}

bool HeadlessPlatform::CreateSurface(int width, int height) {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // The old renderer is already destroyed. Without this reset, a failed surface would leave a
    // dangling pointer that passes the check below.
    renderer_ = nullptr;
    // The new surface holds nothing of the last picture, so the next Paint must not count on it.
    painted_ = false;
    Device::Current().SetScreenSize(width, height);
    // ARGB8888: the format SDL's software blending is fastest in.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Cannot create the headless renderer: ") + SDL_GetError());
        return false;
    }
    painter_ = std::make_unique<SdlRenderer>(renderer_, *fonts_, surface_);
    return true;
}

void HeadlessPlatform::Frame(World& world) {
    // Each call passes the same FRAME step, not measured time, so a run does not depend on the
    // machine's speed for its steps.
    world.Frame(FRAME);
}

void HeadlessPlatform::Paint(World& world) {
    current_.Reset();
    world.Draw(current_);
    // The painter gets the last frame's list beside the new one. The third argument is true for
    // the first paint on a surface, when there is no earlier picture to build on.
    painter_->Paint(current_, &previous_, !painted_, world.referenceSize, surface_->w, surface_->h);
    SDL_RenderPresent(renderer_);
    // After the swap previous_ is the list just painted, and the older one is reset and reused by
    // the next call.
    std::swap(current_, previous_);
    painted_ = true;
}

namespace {

Bitmap PictureOf(SDL_Surface* surface) {
    Bitmap bitmap(surface->w, surface->h);
    SDL_LockSurface(surface);
    // The surface's rows lie `pitch` bytes apart, while the bitmap's are packed at four bytes a
    // pixel.
    SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.rgba.data(), surface->w * 4);
    SDL_UnlockSurface(surface);
    // The canvas is opaque; a picture viewer should not show the surface's alpha.
    for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4)
        bitmap.rgba[i] = 255;
    return bitmap;
}

}  // namespace

Bitmap HeadlessPlatform::Capture(World& world) {
    Paint(world);
    return PictureOf(surface_);
}

Bitmap HeadlessPlatform::CaptureAfresh(World& world) const {
    // A surface, renderer and draw list of its own leave painted_ and the two kept lists alone, so
    // the picture does not depend on earlier frames. If either SDL object cannot be made, an empty
    // bitmap comes back.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    Bitmap picture;
    if (renderer) {
        DrawList list;
        world.Draw(list);
        // The temporary painter ends with this statement, before the renderer it uses is
        // destroyed.
        SdlRenderer(renderer, *fonts_, surface).Paint(list, nullptr, true, world.referenceSize, surface->w, surface->h);
        SDL_RenderPresent(renderer);
        picture = PictureOf(surface);
        SDL_DestroyRenderer(renderer);
    }
    // SDL accepts null here, so the failed case needs no test.
    SDL_FreeSurface(surface);
    return picture;
}

bool HeadlessPlatform::Screenshot(World& world, const std::string& path) {
    const std::vector<std::uint8_t> png = EncodePng(Capture(world));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A stream stays failed once it fails, so this one test covers both opening the file and
    // writing to it.
    if (!out) {
        Log::Error("Cannot write the screenshot " + path);
        return false;
    }
    return true;
}

std::vector<HeadlessPlatform::LogLine> HeadlessPlatform::TakeLog() {
    // The exchange leaves an empty log behind, so each line is handed out once.
    return std::exchange(log_, {});
}

}  // namespace Engine
