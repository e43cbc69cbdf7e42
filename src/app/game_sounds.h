#pragma once

#include <chrono>

#include "engine/object/component.h"
#include "game/sounds_manager.h"

namespace DravikGame::App {

// Gives the sounds manager the game's clips, synthesised by code: every SoundType (four variants of
// ADD) and three music loops. Clips are made when first played, or earlier by SoundPreparer.
void FillSounds(SoundsManager& sounds);

// Makes the clips that nobody played yet once the game screen is up, spread over frames so that no
// frame waits for them: an effect a frame, then each music loop a few milliseconds a frame.
class SoundPreparer : public Engine::Component {
public:
    static constexpr float FIRST_DELAY = 1.0f;
    static constexpr float PAUSE = 0.5f;
    static constexpr std::chrono::microseconds MUSIC_SLICE{3000};

    void Start() override;

private:
    Engine::Routine Prepare();
};

}  // namespace DravikGame::App
