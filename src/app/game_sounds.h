#pragma once

#include <filesystem>

#include "engine/object/component.h"
#include "game/sounds_manager.h"

namespace DravikGame::App {

// The folder of the music loops the build made (lib/dravik/music beside bin, in the build tree as in
// an installed one) if it has all of them; empty otherwise, and in the browser.
std::filesystem::path BuiltMusicFolder();

// Gives the sounds manager the game's clips, synthesised by code: every SoundType (four variants of
// ADD) and three music loops. Effects are made when first played, or earlier by SoundPreparer. The
// music is read from `musicFolder` (see BuiltMusicFolder) when it has the loops, else made a few
// steps a frame by the sounds manager when it is about to play.
void FillSounds(SoundsManager& sounds, const std::filesystem::path& musicFolder = {});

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
