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

std::shared_ptr<const Sprite> Sprite::CreateSliced(std::string name, Bitmap bitmap, float border,
                                                   float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>(*Create(std::move(name), std::move(bitmap), pixelsPerUnit));
    sprite->borderLeft = sprite->borderBottom = sprite->borderRight = sprite->borderTop = border;
    return sprite;
}

}  // namespace Engine
