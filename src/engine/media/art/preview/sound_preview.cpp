/*
 * Makes each sound of the game, times the making, prints a line of figures and saves the clip as a
 * 16-bit WAV file. A table of names and maker functions drives it, so a new effect needs only
 * another entry.
 */
#include "engine/media/art/preview/sound_preview.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/media/synth/music.h"
#include "engine/media/synth/sound_effects.h"

namespace Engine::Art::Preview {
namespace {

// Writes the lowest `bytes` bytes, least significant first, whatever the byte order of the
// machine: 0x1234 in two bytes becomes 34 12.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Writes the fixed 44-byte header and then the interleaved samples. Every size is computed
// beforehand, so nothing has to be patched afterwards.
bool WriteWav(const std::filesystem::path& file, const AudioClip& clip) {
    std::ofstream out(file, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    PutLe(out, rate * channels * 2, 4);
    PutLe(out, channels * 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (std::int16_t s : clip.samples)
        PutLe(out, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

// Half of full scale gives about -6 dB; silence gets a floor of -120, as its logarithm would be
// minus infinity.
double Db(double linear) {
    return linear > 0 ? 20 * std::log10(linear) : -120;
}

// Needs a clip with at least one sample, since it reads the first and last and divides by the
// count.
void Report(const std::string& name, const AudioClip& clip, double milliseconds) {
    const std::size_t n = clip.samples.size();
    const auto ch = static_cast<std::size_t>(clip.channels);
    double peak = 0, sum = 0, squares = 0, step = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = clip.samples[i] / 32768.0;
        peak = std::max(peak, std::abs(v));
        sum += v;
        squares += v * v;
        // Compares samples one frame apart, so left is measured against left; neighbours in the
        // array belong to different channels in stereo.
        if (i >= ch) step = std::max(step, std::abs(v - clip.samples[i - ch] / 32768.0));
    }
    // The jump from the last frame back to the first, taken on the first channel only. A large
    // value would be heard as a click when the clip loops.
    const double loopStep = n >= ch ? std::abs(clip.samples[0] - clip.samples[n - ch]) / 32768.0 : 0;
    std::printf(
        "%-14s %6.2f s  peak %6.1f dB  rms %6.1f dB  dc %+.5f  edges %6d %6d  step %.3f  loop %.4f  %7.1f "
        "ms\n",
        name.c_str(), static_cast<double>(clip.Length()), Db(peak),
        Db(std::sqrt(squares / static_cast<double>(n))), sum / static_cast<double>(n), clip.samples.front(),
        clip.samples.back(), step, loopStep, milliseconds);
}

}  // namespace

bool WriteSounds(const std::filesystem::path& folder) {
    struct Entry {
        std::string name;
        std::function<AudioClip()> make;
    };
    std::vector<Entry> entries = {
        {"click", Synth::Click}, {"win", Synth::Win},   {"lose", Synth::Lose},
        {"draw", Synth::Draw},   {"hint", Synth::Hint}, {"revert", Synth::Revert},
    };
    // The index is captured by value because the makers run only after this loop has ended.
    for (int i = 0; i < Synth::kDiscDropVariants; ++i)
        entries.push_back({"add_" + std::to_string(i), [i] { return Synth::DiscDrop(i); }});
    for (int i = 0; i < Synth::kMusicLoopCount; ++i)
        entries.push_back({"music_" + std::to_string(i), [i] { return Synth::MusicLoop(i); }});
    bool ok = true;
    for (const Entry& e : entries) {
        const auto start = std::chrono::steady_clock::now();
        const AudioClip clip = e.make();
        // Stops the clock before the report and the file, so the time covers synthesis alone.
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        Report(e.name, clip, took.count());
        ok &= WriteWav(folder / (e.name + ".wav"), clip);
    }
    return ok;
}

}  // namespace Engine::Art::Preview
