#include "engine/platform/picture/jpeg_check.h"

#include <algorithm>

namespace Engine {
namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kHuffmanTable = 0xC4;
constexpr int kMaxCodes = 256;

// Markers that stand alone, without a length: restart markers, start and end of image, TEM.
bool StandsAlone(std::uint8_t m) {
    return (m >= 0xD0 && m <= 0xD9) || m == 0x01;
}

// Checks one DHT segment's body: a list of tables, each a class/id byte, 16 counts and the codes.
bool TablesFit(std::span<const std::uint8_t> body) {
    std::size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 17) return true;  // a short table is the decoder's to refuse
        int codes = 0;
        for (std::size_t i = 1; i <= 16; ++i)
            codes += body[at + i];
        if (codes > kMaxCodes) return false;
        at += 17 + static_cast<std::size_t>(codes);
    }
    return true;
}

}  // namespace

bool JpegHuffmanTablesFit(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2 || bytes[0] != kMarker || bytes[1] != kStartOfImage) return true;
    // Walk the file the way the decoder does: anything that is not a marker (coded image data,
    // padding, junk) is skipped up to the next 0xFF, and a segment is skipped by its length.
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (bytes[at++] != kMarker) continue;
        while (at < bytes.size() && bytes[at] == kMarker)  // fill bytes
            ++at;
        if (at >= bytes.size()) break;
        const std::uint8_t m = bytes[at++];
        if (m == 0x00 || StandsAlone(m)) continue;  // a coded 0xFF, or a marker without a body
        if (at + 2 > bytes.size()) break;
        const std::size_t length = static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1];
        const std::size_t end = std::min(bytes.size(), at + std::max<std::size_t>(length, 2));
        if (m == kHuffmanTable && !TablesFit(bytes.subspan(at + 2, end - (at + 2)))) return false;
        at = end;
    }
    return true;
}

}  // namespace Engine
