#pragma once

#include <string>
#include <vector>

#include "engine/object/math.h"
#include "engine/object/sprite.h"
#include "records/enums.h"

namespace DravikGame {

// The catalogue of disc colours: one picture per PinType, in the order the colour window lists
// them. The game holds one, built with the game screen.
class PinsData {
public:
    using PinType = DravikModel::PinType;

    struct PinDescription {
        PinType type = PinType::GREY;
        Engine::SpriteRef sprite;
        // The disc's own colour (celebration confetti is cut from it).
        Engine::Color color;
        // The colour a move number is written in on this disc, readable on its face.
        Engine::Color numberColor;

        std::string ToString() const;
    };

    std::vector<PinDescription> allPins;

    const std::vector<PinDescription>& AllPins() const { return allPins; }
    // The picture of the first description of that type, or none.
    Engine::SpriteRef GetPinByType(PinType type) const;
    // The disc's colour and its move number colour; white when the catalogue lacks the type.
    Engine::Color GetColor(PinType type) const;
    Engine::Color GetNumberColor(PinType type) const;

private:
    const PinDescription* Find(PinType type) const;
};

// The enumerator's name ("LIGHT_BLUE"); a value outside the list is written as its number.
std::string PinTypeName(DravikModel::PinType type);

}  // namespace DravikGame
