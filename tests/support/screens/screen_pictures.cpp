/*
 * Turns rendered screens into small, coarse pictures and checks them against PNG references stored
 * in the tests' folder. A screen is scaled down and its colours rounded, then it is either written
 * as the new reference or compared pixel by pixel with the stored one. A mismatch leaves the
 * screen, and where the sizes agree a picture of the differences, in a temporary folder named in
 * the failure message. Environment variables switch on the updating of references and the separate
 * full-size screenshots.
 */
#include "support/screens/screen_pictures.h"

#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/platform/picture/picture_codec.h"

namespace DravikTest {

namespace {

// Most significant byte first, as PNG stores its integers: 0x01020304 becomes 01 02 03 04.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    AppendBigEndian(
        out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// PNG's Paeth predictor: whichever of left (a), above (b) and upper left (c) is nearest to a + b -
// c. With a=10, b=20, c=15 the estimate is 15, so c wins. Ties go to a, then b; a decoder breaks
// them in that order too, so changing it would corrupt the picture.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The picture's colours without their alpha as PNG, each row with the filter that suits it best by
// the usual guess (the smallest sum of magnitudes), at zlib's best compression, so that the stored
// references stay small.
std::vector<std::uint8_t> EncodeRgbPng(const Engine::Bitmap& picture) {
    const int stride = picture.width * 3;
    // PNG filters treat the row above the first one as zeros, hence the zeroed previous row.
    std::vector<std::uint8_t> rows, previous(static_cast<std::size_t>(stride), 0), line(previous.size());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            for (int c = 0; c < 3; ++c)
                line[static_cast<std::size_t>(x * 3 + c)] = picture.Pixel(x, y)[c];
        std::vector<std::uint8_t> best;
        long bestCost = -1;
        // PNG's filter numbers for none, left, above and Paeth; the averaging filter, 3, is not
        // tried. The number chosen is stored as the first byte of its row, where the decoder looks
        // for it.
        for (std::uint8_t filter : {0, 1, 2, 4}) {
            std::vector<std::uint8_t> filtered{filter};
            long cost = 0;
            for (int i = 0; i < stride; ++i) {
                const int a = i >= 3 ? line[i - 3] : 0, b = previous[i], c = i >= 3 ? previous[i - 3] : 0;
                const int guess = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : Paeth(a, b, c);
                // The difference wraps modulo 256, and the decoder's addition wraps back: 5 - 10
                // is stored as 251.
                const auto value = static_cast<std::uint8_t>(line[i] - guess);
                filtered.push_back(value);
                // Counts the byte as a signed difference, so 251 costs 5 and not 251.
                cost += value < 128 ? value : 256 - value;
            }
            if (bestCost < 0 || cost < bestCost) best = std::move(filtered), bestCost = cost;
        }
        rows.insert(rows.end(), best.begin(), best.end());
        // Filters predict from the unfiltered row above, so the raw line is kept, not the filtered
        // one. The old buffer is fully overwritten in the next round.
        std::swap(previous, line);
    }
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    // Holds the buffer's capacity on the way in and the compressed size on the way out.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.width));
    AppendBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, no interlacing
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::filesystem::path& path, const Engine::Bitmap& picture) {
    const std::vector<std::uint8_t> png = EncodeRgbPng(picture);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // An empty result means that compression failed, which counts as a failed write even if the
    // stream is fine.
    return !png.empty() && out.good();
}

std::optional<Engine::Bitmap> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return Engine::DecodePicture(bytes);
}

// The screen as it is compared and stored: scaled down, and each colour channel rounded to the
// middle of one of 16 steps, which keeps the references small and leaves the tolerance for real
// differences.
Engine::Bitmap Comparable(const Engine::Bitmap& screen) {
    Engine::Bitmap picture = ScaleDown(screen, ReferencePictures::SCALE);
    // For example, 100 becomes 6 * 16 + 8 = 104, and 255 becomes 248. Alpha is set to opaque,
    // since the references do not store it.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        picture.rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(picture.rgba[i] / 16 * 16 + 8);
    return picture;
}

// One folder a test process writes its mismatching pictures into, made at the first mismatch and
// kept after the run to look at.
const std::filesystem::path& MismatchFolder() {
    static const std::filesystem::path folder = []() -> std::filesystem::path {
        // mkdtemp replaces the X's in place, so afterwards the pattern holds the real folder's
        // path. If it fails, the pictures go straight into the system's temporary folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "dravik-references-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path();
        return pattern;
    }();
    return folder;
}

// The reference faded towards white, with every pixel beyond the tolerance in red.
Engine::Bitmap Differences(const Engine::Bitmap& actual, const Engine::Bitmap& reference, int& differing) {
    Engine::Bitmap diff(actual.width, actual.height);
    differing = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* a = actual.Pixel(x, y);
            const std::uint8_t* r = reference.Pixel(x, y);
            std::uint8_t* d = diff.Pixel(x, y);
            bool beyond = false;
            for (int c = 0; c < 3; ++c)
                beyond = beyond || std::abs(a[c] - r[c]) > ReferencePictures::COLOUR_TOLERANCE;
            differing += beyond;
            for (int c = 0; c < 3; ++c)
                d[c] = beyond ? (c == 0 ? 255 : 0) : static_cast<std::uint8_t>(191 + r[c] / 4);
            d[3] = 255;
        }
    return diff;
}

}  // namespace

void WriteScreenshot(const Engine::Bitmap& screen, const std::string& name) {
    const char* dir = std::getenv("DRAVIK_SCREENSHOT_DIR");
    // Without a folder in the variable, no screenshot is written and the test goes on.
    if (dir == nullptr || *dir == '\0') return;
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> png = Engine::EncodePng(screen);
    std::ofstream out(std::filesystem::path(dir) / (name + ".png"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(out.good()) << "cannot write the screenshot " << name << " into " << dir;
}

void ShowDatesInUtc() {
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ at once.
    tzset();
}

Engine::Bitmap ScaleDown(const Engine::Bitmap& picture, int factor) {
    // The division drops what does not fill a whole block: at factor 4, a width of 10 gives 2 and
    // the last two columns are ignored.
    Engine::Bitmap small(picture.width / factor, picture.height / factor);
    const int block = factor * factor;
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint8_t* p = picture.Pixel(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            // Adding half a block rounds to the nearest value: a sum of 10 over 4 pixels gives 12
            // / 4 = 3, where plain division would give 2.
            for (int c = 0; c < 4; ++c)
                small.Pixel(x, y)[c] = static_cast<std::uint8_t>((sum[c] + block / 2) / block);
        }
    return small;
}

bool ReferencePictures::Updating() {
    // Being set is enough, so even an empty value or "0" turns updating on.
    return std::getenv("DRAVIK_UPDATE_REFERENCES") != nullptr;
}

::testing::AssertionResult ReferencePictures::Matches(const Engine::Bitmap& screen,
                                                      const std::string& name) const {
    // Stored references are already in this form, so only the screen is converted.
    const Engine::Bitmap actual = Comparable(screen);
    const std::filesystem::path file = std::filesystem::path(DRAVIK_TESTS_DIR) / folder_ / (name + ".png");
    // Updating returns before any comparison, so such a run passes whenever the file can be
    // written.
    if (Updating()) {
        std::filesystem::create_directories(file.parent_path());
        if (!WritePng(file, actual)) return ::testing::AssertionFailure() << "cannot write " << file;
        return ::testing::AssertionSuccess();
    }
    const std::optional<Engine::Bitmap> reference = ReadPng(file);
    std::ostringstream why;
    if (!reference) {
        why << "no reference picture " << file;
    } else if (reference->width != actual.width || reference->height != actual.height) {
        why << name << " is " << actual.width << "x" << actual.height << " at 1/" << SCALE
            << ", its reference " << reference->width << "x" << reference->height;
    } else {
        int differing = 0;
        const Engine::Bitmap diff = Differences(actual, *reference, differing);
        // The share is of the scaled-down picture's pixels, and reaching the limit exactly still
        // passes.
        if (differing <= MAX_DIFFERING_SHARE * actual.width * actual.height)
            return ::testing::AssertionSuccess();
        const std::filesystem::path diffFile = MismatchFolder() / (name + ".diff.png");
        WritePng(diffFile, diff);
        why << name << " differs from " << file << " in " << differing << " of "
            << actual.width * actual.height << " pixels; the differences are in " << diffFile;
    }
    // Reached by a missing reference, a different size or too many differing pixels. The picture
    // is saved in its comparable form, the same one an update would store.
    const std::filesystem::path written = MismatchFolder() / (name + ".png");
    WritePng(written, actual);
    return ::testing::AssertionFailure() << why.str() << "; the screen is in " << written
                                         << " (DRAVIK_UPDATE_REFERENCES=1 makes it the reference)";
}

}  // namespace DravikTest
