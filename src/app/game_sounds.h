#pragma once

#include "engine/core/component.h"
#include "game/sounds_manager.h"

namespace DravikGame::App {

// Gives the sounds manager the game's clips, synthesised by code: every SoundType (four variants of
// ADD) and three music loops. Clips are made when first played, or earlier by SoundPreparer.
void FillSounds(SoundsManager& sounds);

// Makes the clips that nobody played yet, one at a time with pauses in between, once the game
// screen is up: the music loops take a good part of a second each and should not be made in the
// middle of a game.
class SoundPreparer : public Engine::Component {
public:
    static constexpr float FIRST_DELAY = 1.0f;
    static constexpr float PAUSE = 0.5f;

    void Start() override;

private:
    Engine::Routine Prepare();
};

}  // namespace DravikGame::App
