/*
 * Plays clips as numbered voices on the page. Play gets the clip's buffer id from Buffer, which
 * uploads the samples on first use, then asks the page to start a voice with a new number; Stop,
 * IsPlaying and SetVolume pass that number on. Zero means failure for both buffers and voices,
 * which is why the two counters start at one.
 */
#include "engine/backends/web/web_audio.h"

#include <algorithm>

#include "engine/backends/web/js_imports.h"
#include "engine/base/log.h"

namespace Engine {

std::unique_ptr<WebAudio> WebAudio::Open() {
    if (!dravik_audio_available()) {
        Log::Warning("No sound: the browser has no Web Audio");
        return nullptr;
    }
    return std::unique_ptr<WebAudio>(new WebAudio());
}

int WebAudio::Buffer(const SoundRef& sound) {
    // Forget buffers of sounds that are gone (their address may be reused; a voice still playing
    // one keeps it).
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.sound.expired()) {
            dravik_audio_release(it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
    auto found = buffers_.find(sound.get());
    if (found != buffers_.end()) return found->second.id;
    const AudioClip& clip = sound->Clip();
    if (clip.samples.empty() || clip.channels < 1 || clip.sampleRate <= 0) return 0;
    const int id = nextBuffer_++;
    // Samples are counted over all channels together: 88200 samples in 2 channels are 44100
    // frames.
    const int frames = static_cast<int>(clip.samples.size() / static_cast<std::size_t>(clip.channels));
    dravik_audio_upload(id, clip.channels, frames, clip.sampleRate, clip.samples.data());
    buffers_[sound.get()] = {sound, id};
    return id;
}

int WebAudio::Play(const SoundRef& sound, float volume, bool loop) {
    if (!sound) return 0;
    const int buffer = Buffer(sound);
    if (buffer == 0) return 0;
    const int voice = nextVoice_++;
    // A voice number is used up even when the page refuses to play; the caller then gets 0
    // instead.
    return dravik_audio_play(voice, buffer, std::clamp(volume, 0.0f, 1.0f), loop ? 1 : 0) ? voice : 0;
}

void WebAudio::Stop(int voice) {
    dravik_audio_stop(voice);
}

bool WebAudio::IsPlaying(int voice) const {
    return dravik_audio_playing(voice) != 0;
}

void WebAudio::SetVolume(int voice, float volume) {
    dravik_audio_volume(voice, std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace Engine
