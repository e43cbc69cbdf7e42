/*
 * Fills a label with a translated pattern and its arguments. The setters store arguments and call
 * Refresh only when something changed, and UpdateTranslation then builds the text from the stored
 * state.
 */
#include "game/localization/localized_text_mesh.h"

#include "model/utils/composite_format.h"

namespace DravikGame::UI {

LocalizedTextMesh::LocalizedTextMesh(Engine::TextLabel* label, std::string phraseName,
                                     std::string fallbackText, Engine::Localization& localization)
    : Engine::LocalizedLabel(label, std::move(phraseName), localization),
      FallbackText(std::move(fallbackText)) {
    if (FallbackText.empty() && label != nullptr) FallbackText = label->GetText();
    // FallbackText must be settled before this, since UpdateTranslation may need it.
    Refresh();
}

void LocalizedTextMesh::SetArg(const std::string& arg, int index) {
    if (index < 0) return;
    const auto size = static_cast<std::size_t>(index) + 1;
    // A new argument always refreshes: until now the label showed its placeholder.
    const bool added = !Args || Args->size() < size;
    // Skipped positions become empty strings: a first SetArg("x", 2) makes three arguments, with 0
    // and 1 empty.
    if (!Args) Args.emplace(size);
    if (Args->size() < size) Args->resize(size);
    if (!added && (*Args)[index] == arg) return;
    (*Args)[index] = arg;
    Refresh();
}

void LocalizedTextMesh::SetArgs(std::vector<std::string> args) {
    if (Args == args) return;
    Args = std::move(args);
    Refresh();
}

void LocalizedTextMesh::UpdateTranslation(const std::optional<std::string>& translation) {
    if (Label() == nullptr) return;
    const std::string& pattern = translation ? *translation : FallbackText;
    // Without arguments the pattern is shown unformatted, placeholders included.
    Label()->SetText(Args && !Args->empty() ? Utils::FormatComposite(pattern, *Args) : pattern);
}

}  // namespace DravikGame::UI
