#pragma once

#include <memory>
#include <string>

#include "engine/object/component.h"
#include "game/localization/localized_text_mesh.h"

namespace DravikGame::UI {

// Hosts a phrase label (LocalizedTextMesh) on an object: it writes the translation of its phrase,
// with its arguments, into the object's text and follows the language.
class LocalizedText : public Engine::Component {
public:
    explicit LocalizedText(std::string phraseName) : phraseName_(std::move(phraseName)) {}

    // The label; null when the object has no text.
    LocalizedTextMesh* Mesh() const { return mesh_.get(); }

    void Awake() override;

private:
    std::string phraseName_;
    std::unique_ptr<LocalizedTextMesh> mesh_;
};

}  // namespace DravikGame::UI
