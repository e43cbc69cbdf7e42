#pragma once

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/audio_clip.h"

namespace Engine {

// A clip as a file: an "DRVKCLIP" header (format version, rate, channels, sample count, a checksum
// of the samples) and the 16-bit samples, little-endian. The desktop build ships the music it made
// when it was built in this form, so that a player's machine reads it instead of making it.
inline constexpr std::uint32_t CLIP_FILE_VERSION = 1;

// Writes the clip to a temporary file beside `path` and renames it over `path`.
bool WriteClipFile(const std::filesystem::path& path, const AudioClip& clip);

// The clip, or why the file cannot be played ("it is not a clip file", "its samples do not match
// their checksum", …).
struct ClipFileRead {
    std::optional<AudioClip> clip;
    std::string error;
};
ClipFileRead ReadClipFile(const std::filesystem::path& path);

// A clip maker that has nothing left to do: a clip read, handed over as if it had been made.
class ReadyClip final : public ClipMaker {
public:
    explicit ReadyClip(AudioClip clip) : clip_(std::move(clip)) {}
    bool Step(int) override { return true; }
    AudioClip Take() override { return std::move(clip_); }

private:
    AudioClip clip_;
};

}  // namespace Engine
