#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/toolkit/localization/localized_label.h"

namespace DravikGame::UI {

// The game's phrase label: the phrase of its key with the placeholders {0}, {1} … filled from Args.
// Without a translation it shows FallbackText, with the arguments filled in likewise.
class LocalizedTextMesh : public Engine::LocalizedLabel {
public:
    // An empty fallback takes the label's current text (the template's own text) instead.
    explicit LocalizedTextMesh(Engine::TextLabel* label, std::string phraseName = {},
                               std::string fallbackText = "error",
                               Engine::Localization& localization = Engine::Localization::Current());

    std::string FallbackText;
    std::optional<std::vector<std::string>> Args;

    // Sets argument `index` (negative: nothing) and refreshes the label when it changed.
    void SetArg(const std::string& arg, int index);
    // Sets every argument at once, refreshing the label when they changed: no refresh shows the
    // pattern with some placeholders still empty.
    void SetArgs(std::vector<std::string> args);

protected:
    void UpdateTranslation(const std::optional<std::string>& translation) override;
};

}  // namespace DravikGame::UI
