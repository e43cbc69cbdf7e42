/*
 * Encodes bitmaps to PNG, decodes PNG and JPEG bytes back to RGBA, and feeds the decoder damaged,
 * noisy and oversized input. Valid files come from `EncodePng` and from the stb JPEG writer, and
 * the tests then cut them or patch their headers in place. A refusal has two parts, an empty
 * result and a warning in the log, so the loops open a fresh log capture for each input. The last
 * tests cover the decoder service, Huffman tables that are too long and bitmaps the encoder must
 * turn down.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/picture/picture_decoder.h"
#include "support/test_support.h"

using namespace Engine;

namespace {

// Each channel follows its own formula, so swapped channels or axes change the picture. Red wraps
// past 255 from x = 37 on (259 becomes 3). Alpha varies too, yet stays at 129 or more for the
// largest size used here, 64 x 64.
Bitmap Pattern(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 5);
            p[3] = static_cast<std::uint8_t>(255 - x - y);
        }
    return b;
}

// Writes a big-endian 32-bit number, as PNG headers store them.
void PutBe(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    // The shifts are 24, 16, 8 and 0, so 100000 is stored as 00 01 86 A0.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

std::vector<std::uint8_t> Jpeg(const Bitmap& picture) {
    std::vector<std::uint8_t> jpeg;
    // The writer hands over its output in pieces, so the callback appends each one to the vector
    // passed as context. JPEG has no alpha, so the fourth channel is dropped.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
        },
        &jpeg, picture.width, picture.height, 4, picture.rgba.data(), 95);
    return jpeg;
}

}  // namespace

TEST(PictureCodec, PngRoundTripKeepsEveryPixel) {
    for (auto [w, h] : {std::pair{1, 1}, {37, 19}, {64, 64}}) {
        const Bitmap original = Pattern(w, h);
        const std::vector<std::uint8_t> png = EncodePng(original);
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(std::memcmp(png.data(), "\x89PNG", 4), 0);
        const std::optional<Bitmap> decoded = DecodePicture(png);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, w);
        EXPECT_EQ(decoded->height, h);
        EXPECT_EQ(decoded->rgba, original.rgba);
    }
}

TEST(PictureCodec, DecodesJpegAsOpaqueRgba) {
    const Bitmap original = Pattern(32, 16);
    const std::vector<std::uint8_t> jpeg = Jpeg(original);
    const std::optional<Bitmap> decoded = DecodePicture(jpeg);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, 32);
    EXPECT_EQ(decoded->height, 16);
    // The pattern's alpha here is 245, so 255 shows that the decoder filled it in.
    EXPECT_EQ(decoded->Pixel(5, 5)[3], 255);
    // JPEG is lossy, so the red value of 140 may come back off by up to 24.
    EXPECT_NEAR(decoded->Pixel(20, 8)[0], original.Pixel(20, 8)[0], 24);
}

TEST(PictureCodec, RefusesBadBytesWithAWarning) {
    const std::vector<std::uint8_t> png = EncodePng(Pattern(40, 30));
    std::vector<std::vector<std::uint8_t>> hostile;
    hostile.push_back({});
    hostile.push_back({0x89, 'P', 'N', 'G'});
    // The cuts fall after the 8-byte signature, after the header chunk that ends at byte 33, in
    // the middle of the file, and 13 bytes before its end, which takes the 12-byte end chunk and
    // one byte of the chunk before it.
    for (std::size_t cut : {std::size_t{8}, std::size_t{33}, png.size() / 2, png.size() - 13})
        hostile.emplace_back(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(cut));
    // A fixed seed gives the same noise on every run, so a failure can be repeated. The top byte
    // of the state is used because the low bits of such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (int n = 0; n < 20; ++n) {
        // The sizes run from 50 to 1893 bytes, so the 33 bytes copied over the start below always
        // fit.
        std::vector<std::uint8_t> noise(static_cast<std::size_t>(50 + n * 97));
        for (std::uint8_t& b : noise) {
            state = state * 1664525u + 1013904223u;
            b = static_cast<std::uint8_t>(state >> 24);
        }
        // Half of them start like a real picture, so that the decoder gets past the signature.
        if (n % 2 == 0) std::copy(png.begin(), png.begin() + 33, noise.begin());
        hostile.push_back(noise);
    }
    for (const std::vector<std::uint8_t>& bytes : hostile) {
        DravikTest::LogCapture log;
        EXPECT_FALSE(DecodePicture(bytes).has_value()) << bytes.size() << " bytes";
        EXPECT_TRUE(log.Contains("Picture not decoded")) << bytes.size() << " bytes";
    }
}

TEST(PictureCodec, RefusesAbsurdSizesBeforeDecoding) {
    for (auto [w, h] : {std::pair{100000u, 10u}, {10u, kMaxPictureSide + 1u}, {0x7FFFFFFFu, 0x7FFFFFFFu}}) {
        std::vector<std::uint8_t> png = EncodePng(Pattern(4, 4));
        // The signature takes 8 bytes, and the chunk's length and type 4 each, which puts the
        // width at byte 16 and the height at 20.
        PutBe(png, 16, w);  // the header's width and height
        PutBe(png, 20, h);
        DravikTest::LogCapture log;
        EXPECT_FALSE(DecodePicture(png).has_value());
        EXPECT_TRUE(log.Contains("Picture not decoded")) << w << " x " << h;
    }
}

TEST(PictureCodec, RefusesAbsurdJpegSizesBeforeDecoding) {
    for (auto [w, h] : {std::pair{65000, 10}, {10, kMaxPictureSide + 1}, {0, 16}}) {
        std::vector<std::uint8_t> jpeg = Jpeg(Pattern(8, 8));
        // The search starts behind the two-byte start marker and looks for FF C0, the baseline
        // frame header. The bound of 9 bytes keeps the four size bytes patched below inside the
        // data.
        std::size_t frame = 2;
        while (frame + 9 < jpeg.size() && !(jpeg[frame] == 0xFF && jpeg[frame + 1] == 0xC0))
            ++frame;
        ASSERT_LT(frame + 9, jpeg.size()) << "the frame header";
        // Behind the marker come a two-byte length and one byte of precision, then the height and
        // the width, high byte first. A width of 65000 is written as FD E8.
        jpeg[frame + 5] = static_cast<std::uint8_t>(h >> 8);
        jpeg[frame + 6] = static_cast<std::uint8_t>(h & 0xFF);
        jpeg[frame + 7] = static_cast<std::uint8_t>(w >> 8);
        jpeg[frame + 8] = static_cast<std::uint8_t>(w & 0xFF);
        DravikTest::LogCapture log;
        EXPECT_FALSE(DecodePicture(jpeg).has_value()) << w << " x " << h;
        EXPECT_TRUE(log.Contains("Picture not decoded")) << w << " x " << h;
    }
}

// The desktop's decoder service answers at once, with what DecodePicture gives.
TEST(PictureCodec, TheDesktopDecoderAnswersAtOnce) {
    const Bitmap original = Pattern(5, 3);
    auto decoded = PictureDecoder::Current().Decode(EncodePng(original));
    ASSERT_TRUE(decoded.IsCompleted());
    ASSERT_TRUE(decoded.Result().has_value());
    EXPECT_EQ(decoded.Result()->rgba, original.rgba);
    DravikTest::LogCapture log;
    auto refused = PictureDecoder::Current().Decode({'G', 'I', 'F', '8', '9', 'a', 0, 0});
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result().has_value());
    EXPECT_TRUE(log.Contains("not a PNG or JPEG picture"));
}

TEST(PictureCodec, RefusesJpegHuffmanTablesLongerThanTheDecoderHolds) {
    // The decoder keeps at most 256 codes a table and writes past its tables when told of more.
    for (int codes : {257, 16 * 255}) {
        std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC4};
        // The length counts its own 2 bytes, 17 for the table's number and its 16 counts, and the
        // codes. For 257 codes it is 276, stored as 01 14.
        const int length = 2 + 17 + codes;
        jpeg.push_back(static_cast<std::uint8_t>(length >> 8));
        jpeg.push_back(static_cast<std::uint8_t>(length & 0xFF));
        jpeg.push_back(0x13);  // an AC table, number 3
        // Spreads the codes over the 16 one-byte counts: 257 becomes 255, 2 and fourteen zeros.
        // The other case, 4080, fills all of them with 255, the most they can express.
        for (int i = 0, left = codes; i < 16; ++i, left -= std::min(left, 255))
            jpeg.push_back(static_cast<std::uint8_t>(std::min(left, 255)));
        jpeg.resize(jpeg.size() + static_cast<std::size_t>(codes), 0x01);
        jpeg.insert(jpeg.end(), {0xFF, 0xD9});
        DravikTest::LogCapture log;
        EXPECT_FALSE(DecodePicture(jpeg).has_value());
        EXPECT_TRUE(log.Contains("Huffman table")) << codes;
    }
}

TEST(PictureCodec, EncodingAnInconsistentBitmapGivesNothing) {
    DravikTest::LogCapture log;
    EXPECT_TRUE(EncodePng(Bitmap{}).empty());
    // An 8 x 8 picture needs 256 bytes of RGBA, so with 10 its size and its data disagree.
    Bitmap broken(8, 8);
    broken.rgba.resize(10);
    EXPECT_TRUE(EncodePng(broken).empty());
    EXPECT_EQ(log.Count("Picture not encoded"), 2);
}
