#include "app/game_sounds.h"

#include <string>

#include "engine/media/synth/music.h"
#include "engine/media/synth/sound_effects.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace DravikGame::App {
namespace {

SoundItem Item(SoundType type, const std::string& name, Engine::AudioClip (*make)()) {
    return {type, {Engine::Sound::Lazy(name, make)}};
}

}  // namespace

void FillSounds(SoundsManager& sounds) {
    SoundItem drops{SoundType::ADD, {}};
    for (int variant = 0; variant < Engine::Synth::kDiscDropVariants; ++variant)
        drops.clips.push_back(Engine::Sound::Lazy("add" + std::to_string(variant),
                                                  [variant] { return Engine::Synth::DiscDrop(variant); }));
    sounds.soundsList = {Item(SoundType::CLICK, "click", Engine::Synth::Click),
                         drops,
                         Item(SoundType::WIN, "win", Engine::Synth::Win),
                         Item(SoundType::LOSE, "lose", Engine::Synth::Lose),
                         Item(SoundType::HINT, "hint", Engine::Synth::Hint),
                         Item(SoundType::REVERT, "revert", Engine::Synth::Revert),
                         Item(SoundType::DRAW, "draw", Engine::Synth::Draw)};
    sounds.backSounds.clear();
    for (int loop = 0; loop < Engine::Synth::kMusicLoopCount; ++loop)
        sounds.backSounds.push_back(Engine::Sound::Sliced("music" + std::to_string(loop), [loop] {
            return std::make_unique<Engine::Synth::MusicLoopMaker>(loop);
        }));
}

void SoundPreparer::Start() {
    StartCoroutine(Prepare());
}

Engine::Routine SoundPreparer::Prepare() {
    co_await Engine::WaitForSeconds{FIRST_DELAY};
    auto* sounds = gameObject().GetComponent<SoundsManager>();
    if (!sounds) co_return;
    // One effect a frame: together they take tens of milliseconds.
    for (const auto& item : sounds->soundsList)
        for (const auto& clip : item.clips) {
            clip->Prepare();
            gameObject().world().KeepAwake();
            co_await Engine::NextFrame{};
        }
}

}  // namespace DravikGame::App
