#pragma once

#include <functional>
#include <vector>

#include "engine/object/singleton_base.h"
#include "engine/toolkit/sound/audio_source.h"

namespace DravikGame {

enum class SoundType { CLICK = 0, ADD = 1, WIN = 2, LOSE = 3, HINT = 4, REVERT = 5, DRAW = 6 };

// The clips of one sound type; ADD has several variants.
struct SoundItem {
    SoundType type = SoundType::CLICK;
    std::vector<Engine::SoundRef> clips;
};

// Sound effects on one source (a new effect cuts the previous one) and the background music on
// another, chosen at random clip after clip by the music routine. A music clip made by code is made
// when it is first drawn and kept from then on (three one-channel loops take about 9 MB; making one
// again each time it is drawn cost a third of a second of CPU every half minute): the next one is
// drawn as a clip starts and, if it was never made, made a frame's share at a time
// (Engine::WorkSlice) in the last seconds of the one that plays. The first clip is made the same way
// before it starts (the music then starts a little late, but no frame waits for it). Clips read from
// the files a build made (musicFromFiles) come back in a millisecond or two: each is read when it is
// due, once the one before has stopped, and let go as it starts, the voice keeping what it plays, so
// that one clip at most is in memory. Everything is silent while the sound switch says off.
class SoundsManager : public Engine::SingletonBase<SoundsManager> {
public:
    static constexpr float MUSIC_VOLUME = 0.15f;
    // Seconds before a clip ends when the next one starts being made: making one takes about two
    // seconds of frames at 60 a second.
    static constexpr float MUSIC_MAKE_AHEAD = 10.0f;

    std::vector<SoundItem> soundsList;
    std::vector<Engine::SoundRef> backSounds;
    // The music clips are read from files: let go once they play, read again when drawn again.
    bool musicFromFiles = false;
    Engine::Ref<Engine::AudioSource> sourceOneShot;
    Engine::Ref<Engine::AudioSource> sourceBackground;

    static SoundsManager* Instance() { return instance; }
    // Plays through the manager, if there is one (a scene without sounds, an app shutting down).
    static void Play(SoundType type, int id = 0) {
        if (instance) instance->PlaySound(type, id);
    }

    // Whether sound is on (the player data's switch, once the game controller wires it).
    void SetSoundSwitch(std::function<bool()> isSoundOn) { isSoundOn_ = std::move(isSoundOn); }

    int GetCount(SoundType type) const;
    void PlaySound(SoundType type, int id);
    void PlayBackgroundSound();
    void StopBackgroundSound();
    void StopSoundOneShot();
    bool IsMusicRunning() const { return musicRoutine_.IsRunning(); }

    // The last manager created is the one in use.
    void Awake() override;

private:
    bool SoundOn() const { return !isSoundOn_ || isSoundOn_(); }
    const SoundItem* Find(SoundType type) const;
    Engine::Routine MusicRoutine();
    // Moves the making of a music clip on by one frame's share (Engine::WorkSlice); true once it is
    // ready.
    bool MakeSome(const Engine::Sound& clip);
    Engine::SoundRef DrawMusic() const;

    std::function<bool()> isSoundOn_;
    Engine::RoutineHandle musicRoutine_;
};

}  // namespace DravikGame
