/*
 * Walks JSON text once from front to back, checking the grammar while it hands out values. A
 * caller peeks at the kind of the next value, then reads it, enters it or skips it; inside a
 * container it alternates between asking for the next key or element and consuming that value. The
 * position, the stack of open brackets and the sticky failure flag are shared by all these calls.
 * NextKey and NextElement return false both at a closing bracket and on an error, so Failed() has
 * to be consulted before the result is trusted.
 */
#include "model/json/json_pull.h"

#include <cstdlib>

namespace DravikModel {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Encodes an escaped code point as UTF-8, six bits per continuation byte: 0xE9 gives 0xC0 | 3 =
// 0xC3, then 0x80 | 0x29 = 0xA9. ReadString has already ruled out surrogates.
void AppendCodePoint(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// Returns false so that callers can write `return Fail()`. Nothing clears the flag again, which is
// what makes the first error final.
bool JsonPull::Fail() {
    failed_ = true;
    return false;
}

void JsonPull::SkipWhiteSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++pos_;
    }
}

bool JsonPull::Expect(char c) {
    SkipWhiteSpace();
    if (pos_ >= text_.size() || text_[pos_] != c) return Fail();
    ++pos_;
    return true;
}

// Judges by the first character alone and consumes only white space: "txt" is reported as Bool,
// and ReadBool then rejects it. An Invalid result does not itself set the failure flag.
JsonPull::Kind JsonPull::Peek() {
    if (failed_) return Kind::Invalid;
    SkipWhiteSpace();
    if (pos_ >= text_.size()) return Kind::Invalid;
    switch (text_[pos_]) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
        case 'f':
            return Kind::Bool;
        case 'n':
            return Kind::Null;
        default:
            return text_[pos_] == '-' || IsDigit(text_[pos_]) ? Kind::Number : Kind::Invalid;
    }
}

bool JsonPull::AtEnd() {
    SkipWhiteSpace();
    return !failed_ && pos_ >= text_.size();
}

bool JsonPull::EnterObject() {
    // The depth is tested before the bracket is consumed, so with MAX_DEPTH containers open the
    // next one fails and nothing is pushed. `open_` and `first_` grow and shrink together.
    if (failed_ || open_.size() >= MAX_DEPTH || !Expect('{')) return Fail();
    open_.push_back('}');
    first_.push_back(true);
    return true;
}

bool JsonPull::EnterArray() {
    if (failed_ || open_.size() >= MAX_DEPTH || !Expect('[')) return Fail();
    open_.push_back(']');
    first_.push_back(true);
    return true;
}

bool JsonPull::NextInContainer(char closing) {
    // Only the innermost container can be advanced: asking for a key while an array is still open
    // is an error, not a way to leave the array.
    if (failed_ || open_.empty() || open_.back() != closing) return Fail();
    SkipWhiteSpace();
    if (pos_ >= text_.size()) return Fail();
    if (text_[pos_] == closing) {
        ++pos_;
        open_.pop_back();
        first_.pop_back();
        return false;
    }
    // The first item has no comma before it; each later one must. After "[1" a "2" without a comma
    // fails here.
    if (!first_.back() && !Expect(',')) return false;
    first_.back() = false;
    return true;
}

bool JsonPull::NextKey(std::string& key) {
    if (!NextInContainer('}')) return false;
    SkipWhiteSpace();
    // A trailing comma in an object needs no check of its own: after "," a "}" is not the opening
    // quote ReadString requires.
    return ReadString(key) && Expect(':');
}

bool JsonPull::NextElement() {
    if (!NextInContainer(']')) return false;
    SkipWhiteSpace();
    if (pos_ < text_.size() && text_[pos_] == ']') return Fail();  // a trailing comma
    return true;
}

bool JsonPull::ReadLiteral(std::string_view literal) {
    SkipWhiteSpace();
    // `pos_` never passes the end of the text, so substr cannot throw; at the end it yields an
    // empty view, which differs from the literal.
    if (text_.substr(pos_, literal.size()) != literal) return Fail();
    pos_ += literal.size();
    return true;
}

bool JsonPull::ReadBool(bool& out) {
    if (failed_) return false;
    SkipWhiteSpace();
    if (pos_ < text_.size() && text_[pos_] == 't') {
        out = true;
        return ReadLiteral("true");
    }
    // Whatever does not start with 't' must be "false". The output is set before the literal is
    // checked, so it holds a value even when the call fails.
    out = false;
    return ReadLiteral("false");
}

bool JsonPull::ReadNull() {
    return !failed_ && ReadLiteral("null");
}

bool JsonPull::ReadHex4(std::uint32_t& out) {
    if (pos_ + 4 > text_.size()) return Fail();
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = text_[pos_++];
        out <<= 4;
        if (IsDigit(c))
            out |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            out |= static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            out |= static_cast<std::uint32_t>(c - 'A' + 10);
        else
            return Fail();
    }
    return true;
}

// Copies one well-formed UTF-8 sequence (RFC 3629: no overlong forms, no surrogates, at most U+10FFFF).
bool JsonPull::AppendUtf8Run(std::string& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
    const unsigned char lead = byte(pos_);
    int length = 0;
    // These bounds apply to the second byte only; later ones take the full 0x80 to 0xBF. After
    // 0xE0 a byte below 0xA0 would be overlong, and after 0xED one above 0x9F would encode a
    // surrogate. Leads 0xC0 and 0xC1 match no branch because they could only start overlong forms.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return Fail();
    }
    if (pos_ + length > text_.size()) return Fail();
    for (int i = 1; i < length; ++i) {
        const unsigned char c = byte(pos_ + i);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return Fail();
    }
    out.append(text_.substr(pos_, length));
    pos_ += length;
    return true;
}

bool JsonPull::ReadString(std::string& out) {
    if (failed_ || !Expect('"')) return false;
    // Cleared only once the opening quote is found; a later error leaves the part decoded so far
    // in `out`.
    out.clear();
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '"') {
            ++pos_;
            return true;
        }
        // JSON requires control characters to be escaped, so a raw line break inside a string is
        // an error.
        if (static_cast<unsigned char>(c) < 0x20) return Fail();
        if (static_cast<unsigned char>(c) >= 0x80) {
            if (!AppendUtf8Run(out)) return false;
            continue;
        }
        ++pos_;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos_ >= text_.size()) return Fail();
        switch (text_[pos_++]) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t cp = 0;
                if (!ReadHex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail();  // a lone low surrogate
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (text_.substr(pos_, 2) != "\\u") return Fail();
                    pos_ += 2;
                    if (!ReadHex4(low) || low < 0xDC00 || low > 0xDFFF) return Fail();
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendCodePoint(out, cp);
                break;
            }
            default:
                return Fail();
        }
    }
    return Fail();
}

bool JsonPull::ReadNumber(Number& out) {
    if (failed_) return false;
    SkipWhiteSpace();
    const std::size_t start = pos_;
    out = Number{};
    out.negative = pos_ < text_.size() && text_[pos_] == '-';
    if (out.negative) ++pos_;
    if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return Fail();
    bool fits = true;
    // A leading zero ends the integer part. In "01" the number read is 0, and the "1" left over
    // fails at the next separator or end-of-text check.
    if (text_[pos_] == '0') {
        ++pos_;
    } else {
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            const auto digit = static_cast<std::uint64_t>(text_[pos_++] - '0');
            // Tests for overflow before multiplying: with magnitude 1844674407370955161 a digit 5
            // still fits and a 6 does not. Once `fits` is false the remaining digits are consumed
            // but no longer counted, so the position still ends up after the number.
            if (out.magnitude > (UINT64_MAX - digit) / 10) fits = false;
            if (fits) out.magnitude = out.magnitude * 10 + digit;
        }
    }
    bool real = false;
    if (pos_ < text_.size() && text_[pos_] == '.') {
        real = true;
        if (++pos_ >= text_.size() || !IsDigit(text_[pos_])) return Fail();
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        real = true;
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) return Fail();
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            ++pos_;
    }
    // A negative integer must fit int64; larger values are read as floats.
    if (out.negative && out.magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) fits = false;
    // Decided by spelling, not value: "1e3" is not whole, so JsonReader refuses it for an integer
    // field, while a whole number too large for 64 bits is merely ignored there.
    out.whole = !real;
    out.integer = !real && fits;
    // strtof reads the C locale's decimal point, which is '.': the game never changes the locale.
    const std::string token(text_.substr(start, pos_ - start));
    // strtof needs a terminated string, hence the copy of the token. A value beyond the float
    // range comes back infinite, which JsonReader ignores.
    out.real = std::strtof(token.c_str(), nullptr);
    return true;
}

// Uses the bracket stack instead of recursion. For "[1,{}]" the depth goes to 1, the 1 is read,
// the object raises it to 2, and the two closings bring it back to 0, which ends the call.
// Containers the caller had entered stay open beneath.
bool JsonPull::Skip() {
    std::size_t depth = 0;  // containers opened by this call
    std::string scratch;
    Number number;
    bool flag = false;
    for (;;) {
        switch (Peek()) {
            case Kind::Object:
                if (!EnterObject()) return false;
                ++depth;
                break;
            case Kind::Array:
                if (!EnterArray()) return false;
                ++depth;
                break;
            case Kind::String:
                if (!ReadString(scratch)) return false;
                break;
            case Kind::Number:
                if (!ReadNumber(number)) return false;
                break;
            case Kind::Bool:
                if (!ReadBool(flag)) return false;
                break;
            case Kind::Null:
                if (!ReadNull()) return false;
                break;
            case Kind::Invalid:
                return Fail();
        }
        // Move on to the next value, closing the containers that have ended.
        for (;;) {
            if (depth == 0) return true;
            const bool more = open_.back() == '}' ? NextKey(scratch) : NextElement();
            // Must come before the depth is lowered: a false from an error would otherwise count
            // as a closed container.
            if (failed_) return false;
            if (more) break;
            --depth;
        }
    }
}

}  // namespace DravikModel
