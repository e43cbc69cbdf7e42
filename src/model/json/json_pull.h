#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DravikModel {

// A pull parser over JSON text (RFC 8259): the reader asks for the value it expects next, so records
// are filled straight from the text without building a document first. It validates as it goes
// (grammar, string escapes, UTF-8) and never recurses; text nested deeper than MAX_DEPTH is refused,
// so hostile nesting costs neither stack nor memory. After the first syntax error every call fails.
class JsonPull {
public:
    enum class Kind { Object, Array, String, Number, Bool, Null, Invalid };

    // Far deeper than any record the game stores or receives.
    static constexpr std::size_t MAX_DEPTH = 64;

    struct Number {
        bool whole = false;           // written without a fraction or an exponent
        bool integer = false;         // whole, and it fits 64 bits
        bool negative = false;        // with integer: the sign of `magnitude`
        std::uint64_t magnitude = 0;  // with integer
        float real = 0.0f;            // the value as a float, always set; infinite beyond the float range
    };

    explicit JsonPull(std::string_view text) : text_(text) {}

    // The kind of the next value; Invalid at the end of the text or before a stray character.
    Kind Peek();
    bool AtEnd();  // only white space is left

    bool EnterObject();
    // Moves to the next key of the object entered last: true with `key` set and the value next,
    // false when the object has closed.
    bool NextKey(std::string& key);
    bool EnterArray();
    // True when the array entered last has another element, false when it has closed.
    bool NextElement();

    bool ReadString(std::string& out);
    bool ReadNumber(Number& out);
    bool ReadBool(bool& out);
    bool ReadNull();
    // Skips the next value, however deeply nested.
    bool Skip();

    bool Failed() const { return failed_; }
    // The offset of the next character not read yet.
    std::size_t Position() const { return pos_; }

private:
    bool Fail();
    void SkipWhiteSpace();
    bool Expect(char c);
    bool ReadLiteral(std::string_view literal);
    bool ReadHex4(std::uint32_t& out);
    bool AppendUtf8Run(std::string& out);
    // After a value inside the current container: the separator, or the closing bracket.
    bool NextInContainer(char closing);

    std::string_view text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
    std::vector<char> open_;   // closing brackets of the containers entered and not yet closed
    std::vector<bool> first_;  // per open container: no element read yet
};

}  // namespace DravikModel
