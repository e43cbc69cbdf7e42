#pragma once

#include <string>

namespace Engine {

// Anything that shows one text: the engine's text widget implements it, and the phrase labels
// of the localization write through it.
class TextLabel {
public:
    virtual ~TextLabel() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& GetText() const = 0;
};

}  // namespace Engine
