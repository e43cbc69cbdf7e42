/*
 * Makes shared, read-only sprites, numbered from 1 in order of creation, so that 0 stays the id of
 * a sprite not made here.
 */
#include "engine/object/sprite.h"

namespace Engine {
namespace {
std::uint64_t nextSpriteId = 1;
}

std::shared_ptr<const Sprite> Sprite::Create(std::string name, Bitmap bitmap, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->bitmap = std::make_shared<const Bitmap>(std::move(bitmap));
    sprite->id = nextSpriteId++;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

}  // namespace Engine
