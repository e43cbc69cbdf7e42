#include "ui/kit/localized_text.h"

#include "engine/object/game_object.h"
#include "engine/toolkit/widgets/text.h"

namespace DravikGame::UI {

void LocalizedText::Awake() {
    auto* text = gameObject().GetComponent<Engine::Text>();
    if (!text) return;
    // An empty fallback keeps the text the template gave the object.
    mesh_ = std::make_unique<LocalizedTextMesh>(text, phraseName_, "");
    mesh_->Refresh();
}

}  // namespace DravikGame::UI
