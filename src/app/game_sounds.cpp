#include "app/game_sounds.h"

#include <string>

#include "engine/base/device.h"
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
        sounds.backSounds.push_back(Engine::Sound::Lazy("music" + std::to_string(loop),
                                                        [loop] { return Engine::Synth::MusicLoop(loop); }));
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
    // The music a slice a frame; FillSounds made loop i from MusicLoop(i).
    for (std::size_t i = 0; i < sounds->backSounds.size(); ++i) {
        const auto& loop = sounds->backSounds[i];
        if (loop->IsReady()) continue;
        co_await Engine::WaitForSeconds{PAUSE};
        Engine::Synth::MusicLoopMaker maker(static_cast<int>(i));
        while (!maker.Step(MUSIC_SLICE) && !loop->IsReady()) {
            // Work in slices wants every frame the loop can give, not the idle screen's slower pace.
            gameObject().world().KeepAwake();
            co_await Engine::NextFrame{};
        }
        loop->Provide(maker.Take());
        // Making a loop takes several times the memory the loop keeps.
        Engine::Device::Current().ReleaseFreedMemory();
    }
}

}  // namespace DravikGame::App
