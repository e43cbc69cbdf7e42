#pragma once

#include "engine/object/component.h"
#include "game/sounds_manager.h"

namespace DravikGame::App {

// Gives the sounds manager the game's clips, synthesised by code: every SoundType (four variants of
// ADD) and three music loops. Effects are made when first played, or earlier by SoundPreparer; the
// music a few steps a frame by the sounds manager, when it is about to play.
void FillSounds(SoundsManager& sounds);

// Makes the effects that nobody played yet once the game screen is up, an effect a frame, so that
// no frame waits for them.
class SoundPreparer : public Engine::Component {
public:
    static constexpr float FIRST_DELAY = 1.0f;

    void Start() override;

private:
    Engine::Routine Prepare();
};

}  // namespace DravikGame::App
