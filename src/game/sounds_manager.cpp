#include "game/sounds_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/object/game_object.h"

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

Engine::Routine SoundsManager::MusicRoutine() {
    if (backSounds.empty()) {
        Log::Warning("No background music clips");
        co_return;
    }
    for (;;) {
        // The draw is always from 0 to 2; a shorter list repeats its clips.
        const auto index = static_cast<std::size_t>(Engine::Random::Range(0, 3)) % backSounds.size();
        Engine::AudioSource* source = sourceBackground.get();
        if (!source) co_return;
        source->clip = backSounds[index];
        source->loop = false;
        source->volume = MUSIC_VOLUME;
        source->Play();
        co_await Engine::WaitForSeconds{backSounds[index]->Length()};
        if (sourceBackground) sourceBackground->Stop();
    }
}

}  // namespace DravikGame
