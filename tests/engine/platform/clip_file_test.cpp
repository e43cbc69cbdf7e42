/*
 * Writes audio clips to disk and reads them back, then damages a good file byte by byte to see
 * that the reader refuses it and says why. The fixture gives each test its own temporary folder
 * and raw byte access, so a test can go around the clip writer. A read yields either a clip or an
 * error text, and the tests check both sides. The damaged cases all start from one file made by
 * `WriteClipFile`, so each differs from a valid file in one respect.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/storage/clip_file.h"

using namespace Engine;

namespace {

class ClipFiles : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps the tests of this fixture apart
    // even when they run in parallel processes.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dravik-clip-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
    static std::vector<char> Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // the next line reads it. Opening it also cuts off what the file held before.
    static void Write(const std::filesystem::path& path, const std::vector<char>& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
};

// Makes 1001 stereo frames, 2002 samples, that span the 16-bit range: the first is -32768, number
// 1771 is 32759, and number 1772 wraps round to -32740.
AudioClip Stereo() {
    AudioClip clip{22050, 2, {}};
    for (int i = 0; i < 1001 * 2; ++i)
        clip.samples.push_back(static_cast<std::int16_t>(i * 37 - 32768));
    return clip;
}

}  // namespace

TEST_F(ClipFiles, AClipComesBackAsItWasWrittenAndReplacesTheOldFile) {
    const AudioClip clip = Stereo();
    // A short mono clip goes under the same name first, so that anything kept from it would show
    // in the rate, channels or samples read back.
    ASSERT_TRUE(WriteClipFile(Path("a.clip"), AudioClip{44100, 1, {1, 2, 3}}));
    ASSERT_TRUE(WriteClipFile(Path("a.clip"), clip));
    const ClipFileRead read = ReadClipFile(Path("a.clip"));
    ASSERT_TRUE(read.clip) << read.error;
    EXPECT_EQ(read.clip->sampleRate, 22050);
    EXPECT_EQ(read.clip->channels, 2);
    EXPECT_EQ(read.clip->samples, clip.samples);
    EXPECT_FALSE(std::filesystem::exists(Path("a.clip.tmp")));
    EXPECT_FALSE(WriteClipFile(dir_ / "missing" / "a.clip", clip)) << "a failed write says so";
}

// Every damage is told apart from a good file, with what is wrong, and nothing is believed of a
// header the file does not bear out.
TEST_F(ClipFiles, ADamagedFileIsRefusedWithItsReason) {
    ASSERT_TRUE(WriteClipFile(Path("good.clip"), Stereo()));
    const std::vector<char> good = Bytes(Path("good.clip"));
    const auto changed = [&good](const std::function<void(std::vector<char>&)>& change) {
        std::vector<char> bytes = good;
        change(bytes);
        return bytes;
    };
    // The count is eight bytes at offset 20, which is not a multiple of eight, so it is copied in
    // with `memcpy` rather than stored through a pointer.
    const auto countOf = [](std::uint64_t count) {
        return [count](std::vector<char>& b) { std::memcpy(b.data() + 20, &count, sizeof count); };
    };
    // The good file holds 2002 samples of two bytes. A count of 4000 is a plausible number the
    // file is too short for, while 2^62 - 1 must fail on the header alone. Cutting or adding two
    // bytes shifts the length by one sample. The flipped bit in the middle leaves header and
    // length intact, so the checksum has to catch it.
    const struct {
        const char* name;
        std::vector<char> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "it is too short for its header"},
        {"cut header", std::vector<char>(good.begin(), good.begin() + 20), "it is too short for its header"},
        {"other magic", changed([](auto& b) { b[0] = 'X'; }), "it is not a clip file"},
        {"other version", changed([](auto& b) { b[8] = 9; }), "its format is 9"},
        {"no channels", changed([](auto& b) { b[16] = 0; }), "its header is out of range"},
        {"absurd count", changed(countOf(~std::uint64_t{0} / 4)), "its header is out of range"},
        {"count beyond the file", changed(countOf(4000)), "it is not as long as its header says"},
        {"cut samples", std::vector<char>(good.begin(), good.end() - 2), "it is not as long as its header says"},
        {"bytes after", changed([](auto& b) { b.insert(b.end(), {0, 0}); }), "it is not as long as its header says"},
        {"a changed sample", changed([](auto& b) { b[b.size() / 2] ^= 1; }), "its samples do not match their checksum"},
    };
    for (const auto& c : cases) {
        Write(Path("bad.clip"), c.bytes);
        const ClipFileRead read = ReadClipFile(Path("bad.clip"));
        EXPECT_FALSE(read.clip) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
    }
    EXPECT_EQ(ReadClipFile(Path("none.clip")).error, "it cannot be opened");
}
