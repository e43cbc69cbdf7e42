/*
 * Stores a clip as a 36-byte header followed by its raw 16-bit samples, and gives it back only
 * when the header, the file's length and the checksum agree. Writer and reader handle the fields
 * in the same order, so a change of layout has to be made in both, along with HEADER_BYTES and the
 * version.
 */
#include "engine/platform/storage/clip_file.h"

#include <array>
#include <bit>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>
#include <vector>

namespace Engine {
namespace {

constexpr std::array<char, 8> MAGIC{'D', 'R', 'V', 'K', 'C', 'L', 'I', 'P'};
// Magic, version, rate, channels, sample count, checksum.
constexpr std::size_t HEADER_BYTES = 8 + 4 + 4 + 4 + 8 + 8;
// An hour of 48 kHz stereo: far beyond any clip, small enough that a damaged count is not believed.
constexpr std::uint64_t MOST_SAMPLES = std::uint64_t{3600} * 48000 * 2;

static_assert(std::endian::native == std::endian::little, "clip files hold little-endian samples as they are in memory");

// A checksum of the sample bytes, eight at a time: enough to tell a damaged or cut file.
std::uint64_t Checksum(std::span<const std::int16_t> samples) {
    // The count is part of the seed, so clips of different lengths start from different states.
    // Files already written depend on these constants and steps; changing them makes those files
    // fail their check.
    std::uint64_t h = 0x9E3779B97F4A7C15u ^ samples.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(samples.data());
    const std::size_t size = samples.size_bytes();
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = std::rotl(h ^ word, 29) * 0xBF58476D1CE4E5B9u;
    }
    // The bytes left after the last full word go in one by one: five samples are 10 bytes, one
    // word and two single bytes.
    for (; i < size; ++i)
        h = std::rotl(h ^ bytes[i], 29) * 0xBF58476D1CE4E5B9u;
    return h ^ (h >> 31);
}

// Writes as many bytes as T has, so the argument's type sets the field's width and must match the
// type Get reads there.
template <typename T>
void Put(std::vector<char>& out, T value) {
    const auto* p = reinterpret_cast<const char*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// Moves `in` past the value, so the order of the calls is the order of the fields. The bounds are
// the caller's to keep.
template <typename T>
T Get(const char*& in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    in += sizeof(T);
    return value;
}

}  // namespace

bool WriteClipFile(const std::filesystem::path& path, const AudioClip& clip) {
    std::vector<char> header(MAGIC.begin(), MAGIC.end());
    Put(header, CLIP_FILE_VERSION);
    Put(header, static_cast<std::uint32_t>(clip.sampleRate));
    Put(header, static_cast<std::uint32_t>(clip.channels));
    Put(header, static_cast<std::uint64_t>(clip.samples.size()));
    Put(header, Checksum(clip.samples));
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(header.data(), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(clip.samples.data()),
                  static_cast<std::streamsize>(clip.samples.size() * sizeof(std::int16_t)));
        // A stream's failure state sticks, so this one test covers the opening, both writes and
        // the flush. The block then closes the file before it is renamed.
        if (!out.flush()) return false;
    }
    std::error_code error;
    // The target changes only here, so a failed write leaves an earlier clip in place.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

ClipFileRead ReadClipFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, "it cannot be opened"};
    std::array<char, HEADER_BYTES> header;
    if (!in.read(header.data(), header.size())) return {std::nullopt, "it is too short for its header"};
    if (!std::equal(MAGIC.begin(), MAGIC.end(), header.begin())) return {std::nullopt, "it is not a clip file"};
    const char* at = header.data() + MAGIC.size();
    const auto version = Get<std::uint32_t>(at);
    const auto rate = Get<std::uint32_t>(at);
    const auto channels = Get<std::uint32_t>(at);
    const auto count = Get<std::uint64_t>(at);
    const auto checksum = Get<std::uint64_t>(at);
    if (version != CLIP_FILE_VERSION) return {std::nullopt, "its format is " + std::to_string(version)};
    // Channels are tested before the remainder, which would otherwise divide by zero. The count
    // covers all channels, so a stereo clip needs an even one.
    if (rate < 8000 || rate > 192000 || channels < 1 || channels > 2 || count == 0 || count > MOST_SAMPLES ||
        count % channels != 0)
        return {std::nullopt, "its header is out of range"};
    // The size is checked before the samples' memory is asked for.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The cap on count keeps this product from overflowing. One second of 48 kHz stereo is 96000
    // samples, so its file must be 36 + 192000 = 192036 bytes long.
    if (error || size != HEADER_BYTES + count * sizeof(std::int16_t))
        return {std::nullopt, "it is not as long as its header says"};
    AudioClip clip{static_cast<int>(rate), static_cast<int>(channels), {}};
    clip.samples.resize(count);
    if (!in.read(reinterpret_cast<char*>(clip.samples.data()), static_cast<std::streamsize>(count * sizeof(std::int16_t))))
        return {std::nullopt, "it is not as long as its header says"};
    if (Checksum(clip.samples) != checksum) return {std::nullopt, "its samples do not match their checksum"};
    return {std::move(clip), {}};
}

}  // namespace Engine
