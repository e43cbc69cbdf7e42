#include "engine/toolkit/sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int Mixer::Play(const SoundRef& sound, float volume, bool loop) {
    if (!sound) return 0;
    std::shared_ptr<const AudioClip> clip = sound->Samples();
    if (clip->samples.empty() || clip->channels < 1 || clip->sampleRate <= 0) return 0;
    if (voices_.size() >= mostVoices_) voices_.erase(voices_.begin());
    const double step = static_cast<double>(clip->sampleRate) / rate_;
    voices_.push_back({nextId_, std::move(clip), 0.0, step, std::clamp(volume, 0.0f, 1.0f), loop});
    return nextId_++;
}

void Mixer::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool Mixer::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::SetVolume(int voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = std::clamp(volume, 0.0f, 1.0f);
}

namespace {

// std::lround's rounding (half away from zero) of a sum clamped to the 16-bit range, without the
// library call: it runs for every sample the device plays.
std::int16_t ToSample(float sum) {
    const float v = std::clamp(sum, -32768.0f, 32767.0f);
    const int whole = static_cast<int>(v);
    const float rest = v - static_cast<float>(whole);  // exact in this range
    return static_cast<std::int16_t>(whole + static_cast<int>(rest >= 0.5f) - static_cast<int>(rest <= -0.5f));
}

}  // namespace

void Mixer::MixAtRate(Voice& v, std::size_t frames) {
    const AudioClip& clip = *v.clip;
    const std::size_t channels = static_cast<std::size_t>(clip.channels);
    const std::size_t length = clip.samples.size() / channels;
    const std::int16_t* samples = clip.samples.data();
    auto position = static_cast<std::size_t>(v.position);
    for (std::size_t i = 0; i < frames;) {
        if (position >= length) {
            if (!v.loop) break;
            position -= length;
        }
        const std::size_t run = std::min(frames - i, length - position);
        float* sum = sum_.data() + i * 2;
        if (channels == 1) {
            for (std::size_t k = 0; k < run; ++k) {
                const float s = v.volume * static_cast<float>(samples[position + k]);
                sum[2 * k] += s;
                sum[2 * k + 1] += s;
            }
        } else {
            const std::int16_t* frame = samples + position * channels;
            for (std::size_t k = 0; k < run; ++k) {
                sum[2 * k] += v.volume * static_cast<float>(frame[k * channels]);
                sum[2 * k + 1] += v.volume * static_cast<float>(frame[k * channels + 1]);
            }
        }
        i += run;
        position += run;
    }
    v.position = static_cast<double>(position);
}

void Mixer::MixResampled(Voice& v, std::size_t frames) {
    const AudioClip& clip = *v.clip;
    const std::size_t channels = static_cast<std::size_t>(clip.channels);
    const std::size_t length = clip.samples.size() / channels;
    const auto sample = [&](std::size_t frame, std::size_t channel) {
        return static_cast<float>(clip.samples[frame * channels + std::min(channel, channels - 1)]);
    };
    for (std::size_t i = 0; i < frames; ++i) {
        if (v.position >= static_cast<double>(length)) {
            if (!v.loop) break;
            v.position -= static_cast<double>(length);
        }
        const auto a = static_cast<std::size_t>(v.position);
        const std::size_t b = a + 1 < length ? a + 1 : (v.loop ? 0 : a);
        const auto k = static_cast<float>(v.position - static_cast<double>(a));
        for (std::size_t c = 0; c < 2; ++c)
            sum_[i * 2 + c] += v.volume * (sample(a, c) + (sample(b, c) - sample(a, c)) * k);
        v.position += v.step;
    }
}

void Mixer::Mix(std::int16_t* out, std::size_t frames) {
    if (voices_.empty()) {
        std::fill_n(out, frames * 2, std::int16_t{0});
        return;
    }
    sum_.assign(frames * 2, 0.0f);
    for (Voice& v : voices_) {
        // A clip at the device's rate is copied sample for sample: what the interpolation gives there.
        if (v.step == 1.0)
            MixAtRate(v, frames);
        else
            MixResampled(v, frames);
    }
    std::erase_if(voices_, [](const Voice& v) {
        const AudioClip& clip = *v.clip;
        return !v.loop && v.position >= static_cast<double>(clip.samples.size() / static_cast<std::size_t>(clip.channels));
    });
    for (std::size_t i = 0; i < frames * 2; ++i)
        out[i] = ToSample(sum_[i]);
}

}  // namespace Engine
