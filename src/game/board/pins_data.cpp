/*
 * Looks up a disc's picture and colours by type with a linear scan of allPins, and turns a type
 * into text. The public getters go through Find, and each supplies its own fallback when no entry
 * matches.
 */
#include "game/board/pins_data.h"

#include <array>

namespace DravikGame {

std::string PinTypeName(DravikModel::PinType type) {
    static constexpr std::array<const char*, DravikModel::PIN_TYPE_COUNT> names = {
        "GREY", "BLACK", "BLUE", "BROWN", "GREEN", "LIGHT_BLUE", "LIGHT_GREEN", "PINK", "RED", "YELLOW"};
    // The unsigned index lets one upper bound check cover negative values too: -1 wraps to a huge
    // index and is written as "-1".
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : std::to_string(static_cast<int>(type));
}

std::string PinsData::PinDescription::ToString() const {
    return "PD-> " + PinTypeName(type) + " " + (sprite ? sprite->name : std::string("null"));
}

const PinsData::PinDescription* PinsData::Find(PinType type) const {
    for (const auto& pin : allPins)
        if (pin.type == type) return &pin;
    return nullptr;
}

Engine::SpriteRef PinsData::GetPinByType(PinType type) const {
    const PinDescription* pin = Find(type);
    return pin ? pin->sprite : nullptr;
}

Engine::Color PinsData::GetColor(PinType type) const {
    const PinDescription* pin = Find(type);
    return pin ? pin->color : Engine::Color{};
}

Engine::Color PinsData::GetNumberColor(PinType type) const {
    const PinDescription* pin = Find(type);
    return pin ? pin->numberColor : Engine::Color{};
}

}  // namespace DravikGame
