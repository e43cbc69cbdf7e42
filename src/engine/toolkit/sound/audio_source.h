#pragma once

#include "engine/object/component.h"
#include "engine/toolkit/sound/sound.h"

namespace Engine {

// Plays one clip at a time, once or looping. Playing again cuts what the source played before.
class AudioSource : public Component {
public:
    SoundRef clip;
    float volume = 1.0f;
    bool loop = false;

    void Play();
    void Stop();
    bool isPlaying() const;
    void SetVolume(float value);

    void OnDestroy() override { Stop(); }

private:
    int voice_ = 0;
};

}  // namespace Engine
