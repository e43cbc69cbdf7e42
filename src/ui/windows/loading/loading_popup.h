#pragma once

#include <string>

#include "engine/object/game_object.h"
#include "engine/object/routine.h"
#include "ui/windows/ui_window_base.h"

namespace DravikGame::UI {

// The loading window (LOADING): its phrase with a row of dots that grows by one every half second,
// from none to five and round again, while the player's data loads. It has no end of its own: the
// game closes it.
class LoadingPopup : public SimplePopup {
public:
    static constexpr float DOT_STEP = 0.5f;
    // The suffix that starts the row again.
    static constexpr const char* FULL_ROW = "......";

    explicit LoadingPopup(Engine::Ref<Engine::GameObject> phraseText) : text(std::move(phraseText)) {}

    // The dots start when the window starts showing.
    void Start() override;

private:
    Engine::Routine Dots();
    // Lays the phrase out from a fixed left edge, so that the growing row does not shift the word.
    void HoldThePhraseStill();

    Engine::Ref<Engine::GameObject> text;
    std::string suffix;
};

// The window's template.
Engine::GameObject& LoadingPopupTemplate(Engine::GameObject& parent);

}  // namespace DravikGame::UI
