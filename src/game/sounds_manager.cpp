#include "game/sounds_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/base/work_slice.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace DravikGame {

using Engine::Log;

void SoundsManager::Awake() {
    instance = this;
    sourceOneShot = &gameObject().AddComponent<Engine::AudioSource>();
    sourceBackground = &gameObject().AddComponent<Engine::AudioSource>();
}

const SoundItem* SoundsManager::Find(SoundType type) const {
    for (const auto& item : soundsList)
        if (item.type == type) return &item;
    return nullptr;
}

int SoundsManager::GetCount(SoundType type) const {
    const SoundItem* item = Find(type);
    return item ? static_cast<int>(item->clips.size()) : 0;
}

void SoundsManager::PlaySound(SoundType type, int id) {
    if (!SoundOn() || !sourceOneShot) return;
    sourceOneShot->Stop();
    const SoundItem* item = Find(type);
    if (!item || id < 0 || id >= static_cast<int>(item->clips.size())) {
        Log::Warning("No clip " + std::to_string(id) + " for sound type " + std::to_string(static_cast<int>(type)));
        return;
    }
    sourceOneShot->clip = item->clips[static_cast<std::size_t>(id)];
    sourceOneShot->loop = false;
    sourceOneShot->volume = 1.0f;
    sourceOneShot->Play();
}

void SoundsManager::PlayBackgroundSound() {
    if (!SoundOn()) return;
    musicRoutine_.Stop();
    musicRoutine_ = StartCoroutine(MusicRoutine());
}

void SoundsManager::StopBackgroundSound() {
    musicRoutine_.Stop();
    if (sourceBackground) sourceBackground->Stop();
}

void SoundsManager::StopSoundOneShot() {
    if (sourceOneShot) sourceOneShot->Stop();
}

Engine::SoundRef SoundsManager::DrawMusic() const {
    // The draw is always from 0 to 2; a shorter list repeats its clips.
    return backSounds[static_cast<std::size_t>(Engine::Random::Range(0, 3)) % backSounds.size()];
}

bool SoundsManager::MakeSome(const Engine::Sound& clip) {
    if (Engine::WorkSlice::Run([&clip] { return clip.Make(1); })) return true;
    // The making wants every frame the loop can give, not the idle screen's slower pace.
    gameObject().world().KeepAwake();
    return false;
}

Engine::Routine SoundsManager::MusicRoutine() {
    if (backSounds.empty()) {
        Log::Warning("No background music clips");
        co_return;
    }
    Engine::SoundRef clip = DrawMusic();
    for (;;) {
        // The first clip, or one that could not be made while the previous one played.
        while (!MakeSome(*clip))
            co_await Engine::NextFrame{};
        Engine::AudioSource* source = sourceBackground.get();
        if (!source) co_return;
        source->clip = clip;
        source->loop = false;
        source->volume = MUSIC_VOLUME;
        source->Play();
        if (musicFromFiles) clip->Forget();
        const float ends = Engine::Time::time + clip->Length();
        const Engine::SoundRef next = DrawMusic();
        // A clip drawn for the first time is made in the last seconds of the one that plays, from
        // the next frame on: this one may have made the end of the clip that starts. A clip from a
        // file is read when it is due, once the one that played has stopped.
        if (!next->IsReady() && !musicFromFiles) {
            co_await Engine::WaitForSeconds{ends - MUSIC_MAKE_AHEAD - Engine::Time::time};
            do {
                co_await Engine::NextFrame{};
            } while (!MakeSome(*next));
        }
        co_await Engine::WaitForSeconds{ends - Engine::Time::time};
        if (sourceBackground) sourceBackground->Stop();
        clip = next;
    }
}

}  // namespace DravikGame
