/*
 * Gives the sounds manager its clips as recipes, not as finished sound. FillSounds only stores
 * functions that make the sound later; SoundPreparer has those of the effects run ahead of time,
 * so the lists must be filled before it gets to them. Music goes through MusicMaker, which picks
 * between a file and synthesis loop by loop.
 */
#include "app/game_sounds.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/log.h"
#include "engine/media/synth/music.h"
#include "engine/media/synth/sound_effects.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/storage/assets.h"
#include "engine/platform/storage/clip_file.h"

namespace DravikGame::App {
namespace {

SoundItem Item(SoundType type, const std::string& name, Engine::AudioClip (*make)()) {
    return {type, {Engine::Sound::Lazy(name, make)}};
}

// The loop read from its file, or made by code when there is none or it cannot be read.
std::unique_ptr<Engine::ClipMaker> MusicMaker(const std::filesystem::path& folder, int loop) {
    if (!folder.empty()) {
        const std::filesystem::path file = folder / Engine::Synth::MusicLoopFileName(loop);
        Engine::ClipFileRead read = Engine::ReadClipFile(file);
        if (read.clip) return std::make_unique<Engine::ReadyClip>(std::move(*read.clip));
        // A failed read is logged and affects this loop alone; the others may still come from
        // their files.
        Engine::Log::Warning("Music file " + file.string() + " cannot be used: " + read.error + "; the loop is made instead");
    }
    return std::make_unique<Engine::Synth::MusicLoopMaker>(loop);
}

}  // namespace

std::filesystem::path BuiltMusicFolder() {
    const std::filesystem::path bin = Engine::Assets::ExecutableDir();
    if (bin.empty()) return {};
    // Resolves the ".." in the text of the path, without the disk: /opt/game/bin gives
    // /opt/game/lib/dravik/music.
    const std::filesystem::path folder = (bin / ".." / "lib" / "dravik" / "music").lexically_normal();
    // Passing an error code keeps the check from throwing; a file that cannot be examined counts
    // as missing, and one missing loop rejects the folder.
    std::error_code error;
    for (int loop = 0; loop < Engine::Synth::kMusicLoopCount; ++loop)
        if (!std::filesystem::is_regular_file(folder / Engine::Synth::MusicLoopFileName(loop), error)) return {};
    return folder;
}

void FillSounds(SoundsManager& sounds, const std::filesystem::path& musicFolder) {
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
    // Tells that a folder was given; it stays true when MusicMaker falls back to synthesis for a
    // loop.
    sounds.musicFromFiles = !musicFolder.empty();
    // The folder is captured by copy, as the function runs after this call has returned.
    for (int loop = 0; loop < Engine::Synth::kMusicLoopCount; ++loop)
        sounds.backSounds.push_back(Engine::Sound::Sliced("music" + std::to_string(loop), [loop, musicFolder] {
            return MusicMaker(musicFolder, loop);
        }));
}

void SoundPreparer::Start() {
    StartCoroutine(Prepare());
}

Engine::Routine SoundPreparer::Prepare() {
    co_await Engine::WaitForSeconds{FIRST_DELAY};
    auto* sounds = gameObject().GetComponent<SoundsManager>();
    // The manager is looked up on this component's own object, so both must be added to the same
    // one; without it the routine just ends.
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
