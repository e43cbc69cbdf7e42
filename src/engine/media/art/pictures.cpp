/*
 * Keeps a process-wide book of painted sprites by key, each with the painter that can make it
 * again. Get fills the book, while SetPixelsPerUnit and PaintAgain overwrite the sprites still
 * held, so that their holders see the new content through the pointers they have.
 * FollowScreenDensity checks the screen at the start of each frame and calls SetPixelsPerUnit once
 * a new density has settled.
 */
#include "engine/media/art/pictures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <map>
#include <memory>

#include "engine/base/device.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/object/world.h"

namespace Engine::Art {
namespace {

// The weak pointer lets a sprite die with its last holder. The painter outlives the call to Get,
// so whatever it captures must stay valid for later repaints.
struct Picture {
    Pictures::Painter paint;
    std::weak_ptr<Sprite> sprite;
};

struct Book {
    float pixelsPerUnit = 1.0f;
    std::map<std::string, Picture> pictures;
};

Book& TheBook() {
    static Book book;
    return book;
}

// Copies the painter's result into a sprite of the book's own, which can be overwritten later; a
// null result becomes a default sprite.
std::shared_ptr<Sprite> Painted(const Pictures::Painter& paint, float pixelsPerUnit) {
    SpriteRef painted = paint(pixelsPerUnit);
    return std::make_shared<Sprite>(painted ? *painted : Sprite{});
}

}  // namespace

SpriteRef Pictures::Get(const std::string& key, const Painter& paint) {
    Book& book = TheBook();
    // Map entries do not move on insertion, so this reference stays good even if the painter calls
    // Get for another key.
    Picture& picture = book.pictures[key];
    // While the sprite is held, the painter passed in is ignored and the stored one stays in use.
    if (auto shown = picture.sprite.lock()) return shown;
    auto sprite = Painted(paint, book.pixelsPerUnit);
    picture = {paint, sprite};
    return sprite;
}

float Pictures::PixelsPerUnit() {
    return TheBook().pixelsPerUnit;
}

void Pictures::SetPixelsPerUnit(float pixelsPerUnit) {
    Book& book = TheBook();
    const float value = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    if (value == book.pixelsPerUnit) return;
    // Set before painting, so that a painter calling PixelsPerUnit sees the new density.
    book.pixelsPerUnit = value;
    // Dropping the expired entries first is what lets the loop below dereference lock() without a
    // check.
    std::erase_if(book.pictures, [](const auto& entry) { return entry.second.sprite.expired(); });
    if (book.pictures.empty()) return;
    const auto started = std::chrono::steady_clock::now();
    for (auto& [key, picture] : book.pictures)
        *picture.sprite.lock() = *Painted(picture.paint, value);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    char density[16];
    std::snprintf(density, sizeof density, "%.3f", value);
    Log::Info("Pictures painted again for " + std::string(density) + " pixels per unit: " +
              std::to_string(book.pictures.size()) + " in " + std::to_string(ms.count()) + " ms");
}

void Pictures::PaintAgain(const std::string& key) {
    Book& book = TheBook();
    const auto found = book.pictures.find(key);
    if (found == book.pictures.end()) return;
    if (auto held = found->second.sprite.lock()) *held = *Painted(found->second.paint, book.pixelsPerUnit);
}

float Pictures::Fit(Vector2 canvas, int width, int height) {
    if (canvas.x <= 0 || canvas.y <= 0) return 1.0f;
    // The tighter side decides: a 1000 x 2000 canvas on 500 x 1500 pixels gives min(0.5, 0.75) =
    // 0.5.
    return std::min(static_cast<float>(width) / canvas.x, static_cast<float>(height) / canvas.y);
}

int Pictures::Pixels(float units, float pixelsPerUnit) {
    return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

void FollowScreenDensity(World& world) {
    struct Pending {
        float density = 0.0f;
        float since = 0.0f;
    };
    // The lambda is mutable because pending carries the waiting density and its start time from
    // frame to frame.
    world.OnFrameStart.AddListener([&world, pending = Pending{}]() mutable {
        const Device& screen = Device::Current();
        const float density = Pictures::Fit(world.referenceSize, screen.ScreenWidth(), screen.ScreenHeight());
        if (density == Pictures::PixelsPerUnit()) {
            pending = {};
            return;
        }
        // Each further change restarts the wait, so a window still being dragged does not trigger
        // a repaint.
        if (density != pending.density) pending = {density, Time::unscaledTime};
        if (Time::unscaledTime - pending.since < SETTLE_SECONDS) {
            // Asks for a frame when the wait is due to end, since the check runs only at a frame's
            // start: after 0.1 s, the request is for 0.15 s later.
            world.RequestFrameIn(SETTLE_SECONDS - (Time::unscaledTime - pending.since));
            return;
        }
        Pictures::SetPixelsPerUnit(density);
        pending = {};
    });
}

}  // namespace Engine::Art
