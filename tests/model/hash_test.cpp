/*
 * Compares MD5 digests and Base64 text with known answers. Hex and Base64 are thin adapters: one
 * turns a 16-byte digest into lowercase text, the other passes text on as bytes, so that both
 * tests compare plain strings.
 */
#include <gtest/gtest.h>

#include "model/hash/base64.h"
#include "model/hash/md5.h"

using namespace DravikModel;

namespace {

std::string Hex(const std::array<std::uint8_t, 16>& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const auto b : digest) {
        // The byte is unsigned, so both indexes stay within 0 to 15 and leading zeros are kept:
        // 0x0c gives "0c".
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

std::string Base64(std::string_view text) {
    return Base64Encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace

// The test suite of RFC 1321, plus inputs around the padding boundaries (55, 56, 64 bytes).
TEST(Md5, PublishedTestVectors) {
    // MD5 adds one marker byte and an 8-byte length. So 55 bytes fill a 64-byte block exactly (55
    // + 1 + 8), while 56 bytes need a second one.
    const struct {
        std::string input;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {"Привет", "8a669e9418750c81ab90ae159a8ec410"},  // UTF-8 bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Md5(c.input)), c.digest) << c.input;
}

// RFC 4648, section 10.
TEST(Base64, PublishedTestVectors) {
    const struct {
        const char* input;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64(c.input), c.encoded) << c.input;
    // These bits split into 62, 63, 62, 63, the two places of the alphabet that the text vectors
    // above do not reach.
    const std::uint8_t high[] = {0xfb, 0xff, 0xbf};
    EXPECT_EQ(Base64Encode(high), "+/+/");
}
