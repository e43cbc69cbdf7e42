#pragma once

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/routine.h"
#include "engine/toolkit/widgets/mask.h"

namespace DravikGame::UI {

// Tells the player, once a run, that their data could not be saved (a full disk, a folder that
// cannot be written): a card at the top of the screen, over every window, for a few seconds. It
// takes no input and pauses nothing; the player data keep what failed and write it again at the next
// save. Object names: "SaveNotice" with its "Card" and the message "Text".
class SaveNotice : public Engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float SHOWN_SECONDS = 6.0f;

    Engine::Ref<Engine::GameObject> card;

    void Start() override;

private:
    // Watches the saves of the player data until one failed, then tells of it.
    Engine::Routine Watch();

    Engine::Ref<Engine::CanvasGroup> group_;
};

// The notice over the whole of `parent`, hidden until it has something to tell.
SaveNotice& CreateSaveNotice(Engine::GameObject& parent);

}  // namespace DravikGame::UI
