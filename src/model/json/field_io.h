#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/json/json.h"
#include "model/json/json_pull.h"

// Generic reading and writing of records. A record lists its stored fields once, in declaration
// order, in an overload `template <class V> void Describe(V& v, Record& r)` that calls
// `v("key", r.Field)` per field (a derived record first describes its base). JsonWriter and
// JsonReader are the two visitors.

namespace DravikModel {

class JsonWriter;

template <class T>
concept DescribedRecord = requires(JsonWriter& w, T& x) {
    Describe(w, x);
};

// Writes a record as compact JSON text straight into a string (no document is built): keys in
// declaration order, enumerations as integers, floats in the shortest form that reads back to the
// same float, a null record as a record with default values, and an empty optional field not at
// all (a reader that does not know the field never meets it).
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    template <class T>
    void operator()(const char* key, const std::optional<T>& value) {
        if (value) (*this)(key, *value);
    }

    template <class T>
    void operator()(const char* key, const T& value) {
        out_ += first_ ? '{' : ',';
        first_ = false;
        out_ += '"';
        out_ += key;  // keys are plain identifiers: nothing to escape
        out_ += "\":";
        Write(out_, value);
    }

    template <class T>
    static void Write(std::string& out, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            Write(out, static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            char buffer[24];
            out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        } else if constexpr (std::is_same_v<T, float>) {
            // JSON has no infinities: such a value is left out, and reading keeps the field's default.
            if (!std::isfinite(value)) {
                out += "null";
                return;
            }
            // The JSON library's own shortest form ("0.94", "75.0", "2.1474836e+09").
            char buffer[32];
            out.append(buffer, nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            out += DumpJson(Json(value));  // escaping, with invalid UTF-8 replaced
        } else if constexpr (DescribedRecord<T>) {
            JsonWriter writer(out);
            Describe(writer, const_cast<T&>(value));  // the writer only reads
            if (writer.first_) out += '{';
            out += '}';
        } else {
            WriteComposite(out, value);
        }
    }

private:
    template <class T>
    static void WriteComposite(std::string& out, const std::shared_ptr<T>& value) {
        if (value) {
            Write(out, *value);
        } else {
            Write(out, T{});
        }
    }

    template <class T>
    static void WriteComposite(std::string& out, const std::vector<T>& values) {
        out += '[';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i > 0) out += ',';
            Write(out, values[i]);
        }
        out += ']';
    }

    std::string& out_;
    bool first_ = true;
};

// Where a value sits in the text ("st[1].t"), as a chain of links on the stack: the text of a path
// is only built when reading fails, so reading a large history costs no string work per field.
struct JsonPath {
    const JsonPath* parent = nullptr;
    const char* key = nullptr;  // null for an array element
    std::size_t index = 0;

    std::string ToString() const {
        std::string text = parent != nullptr ? parent->ToString() : std::string();
        if (key == nullptr) return text + "[" + std::to_string(index) + "]";
        return text.empty() ? std::string(key) : text + "." + key;
    }
};

// What reading found besides the record: the first error, which rejects the text, and the numbers
// that were ignored (beyond the range of their field, which then keeps its value), each with its path.
struct JsonReadNotes {
    std::string error;
    std::vector<std::string> ignored;
};

// Fills a record straight from the text. Missing keys and null values leave a field as it is,
// unknown keys are skipped, a number beyond the range of its field is ignored (noted, the field keeps
// its value), and a value of the wrong type is an error naming its path; reading then goes on only to
// check that the rest is JSON (a syntax error anywhere wins over a type error).
class JsonReader {
public:
    // As a visitor of Describe: reads the field named `key`, if the record has one.
    JsonReader(JsonPull& in, const std::string& key, const JsonPath* path, JsonReadNotes& notes)
        : in_(in), key_(key), path_(path), notes_(notes) {}

    template <class T>
    void operator()(const char* name, T& value) {
        if (matched_ || key_ != name) return;
        matched_ = true;
        const JsonPath path{path_, name};
        if (in_.Peek() == JsonPull::Kind::Null) {
            in_.ReadNull();
            return;
        }
        Read(in_, value, &path, notes_);
    }

    bool Matched() const { return matched_; }

    // `path` is null for the text's top-level value.
    template <class T>
    static void Read(JsonPull& in, T& value, const JsonPath* path, JsonReadNotes& notes) {
        using Kind = JsonPull::Kind;
        if constexpr (std::is_same_v<T, bool>) {
            if (in.Peek() != Kind::Bool) return Mismatch(in, notes, path, "expected true or false");
            in.ReadBool(value);
        } else if constexpr (std::is_enum_v<T>) {
            std::int32_t raw = static_cast<std::int32_t>(value);
            Read(in, raw, path, notes);
            if (notes.error.empty()) value = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            JsonPull::Number number;
            if (in.Peek() != Kind::Number) return Mismatch(in, notes, path, "expected an integer");
            if (!in.ReadNumber(number)) return;
            if (!number.whole) return Fail(notes, path, "expected an integer");
            const auto integer = Integer(number);
            if (!integer || *integer < std::numeric_limits<T>::min() || *integer > std::numeric_limits<T>::max())
                return Ignore(notes, path);
            value = static_cast<T>(*integer);
        } else if constexpr (std::is_same_v<T, float>) {
            JsonPull::Number number;
            if (in.Peek() != Kind::Number) return Mismatch(in, notes, path, "expected a number");
            if (!in.ReadNumber(number)) return;
            if (!std::isfinite(number.real)) return Ignore(notes, path);
            value = number.real;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (in.Peek() != Kind::String) return Mismatch(in, notes, path, "expected a string");
            in.ReadString(value);
        } else if constexpr (DescribedRecord<T>) {
            if (in.Peek() != Kind::Object) return Mismatch(in, notes, path, "expected an object");
            in.EnterObject();
            std::string key;
            while (in.NextKey(key)) {
                JsonReader field(in, key, path, notes);
                if (notes.error.empty()) Describe(field, value);
                if (!field.Matched()) in.Skip();
            }
        } else {
            ReadComposite(in, value, path, notes);
        }
    }

private:
    template <class T>
    static void ReadComposite(JsonPull& in, std::shared_ptr<T>& value, const JsonPath* path,
                              JsonReadNotes& notes) {
        // Always a fresh record: the old one may be shared with other records.
        auto fresh = std::make_shared<T>();
        Read(in, *fresh, path, notes);
        value = std::move(fresh);
    }

    template <class T>
    static void ReadComposite(JsonPull& in, std::optional<T>& value, const JsonPath* path, JsonReadNotes& notes) {
        T fresh{};
        Read(in, fresh, path, notes);
        if (notes.error.empty()) value = std::move(fresh);
    }

    template <class T>
    static void ReadComposite(JsonPull& in, std::vector<T>& values, const JsonPath* path,
                              JsonReadNotes& notes) {
        if (in.Peek() != JsonPull::Kind::Array) return Mismatch(in, notes, path, "expected an array");
        in.EnterArray();
        std::vector<T> result;
        for (std::size_t i = 0; in.NextElement(); ++i) {
            T element{};
            if constexpr (requires { typename T::element_type; })
                element = std::make_shared<typename T::element_type>();
            const JsonPath elementPath{path, nullptr, i};
            if (!notes.error.empty()) {
                in.Skip();
            } else if (in.Peek() == JsonPull::Kind::Null) {
                in.ReadNull();
            } else {
                Read(in, element, &elementPath, notes);
            }
            result.push_back(std::move(element));
        }
        if (notes.error.empty()) values = std::move(result);
    }

    static std::optional<std::int64_t> Integer(const JsonPull::Number& number) {
        if (!number.integer) return std::nullopt;
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        if (!number.negative) {
            if (number.magnitude > kMax) return std::nullopt;
            return static_cast<std::int64_t>(number.magnitude);
        }
        if (number.magnitude == kMax + 1) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(number.magnitude);
    }

    static std::string PathText(const JsonPath* path) {
        return path != nullptr ? path->ToString() : std::string("value");
    }

    static void Fail(JsonReadNotes& notes, const JsonPath* path, std::string_view what) {
        if (notes.error.empty()) notes.error = PathText(path) + ": " + std::string(what);
    }

    static void Ignore(JsonReadNotes& notes, const JsonPath* path) {
        notes.ignored.push_back(PathText(path));
    }

    // A value of the wrong kind: report it and step over it.
    static void Mismatch(JsonPull& in, JsonReadNotes& notes, const JsonPath* path, std::string_view what) {
        Fail(notes, path, what);
        in.Skip();
    }

    JsonPull& in_;
    const std::string& key_;
    const JsonPath* path_;
    JsonReadNotes& notes_;
    bool matched_ = false;
};

// The outcome of parsing a record: the record, or why the text was rejected, and the paths of the
// numbers that were ignored.
template <class T>
struct JsonResult {
    std::optional<T> value;
    std::string error;
    std::vector<std::string> ignored;

    bool ok() const { return value.has_value(); }
};

// The stored form of a record: one line of compact JSON.
template <DescribedRecord T>
std::string ToJson(const T& record) {
    std::string text;
    JsonWriter::Write(text, record);
    return text;
}

// The record as a JSON document, for embedding it in a larger one.
template <DescribedRecord T>
Json ToJsonValue(const T& record) {
    return Json::parse(ToJson(record));
}

// The text without the UTF-8 byte-order mark some editors put before it.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

// Parses text that must hold one JSON object of the record's shape, into `record` as it starts (the
// fields the text lacks keep its values). Never throws.
template <DescribedRecord T>
JsonResult<T> FromJson(std::string_view text, T record) {
    JsonResult<T> result;
    text = WithoutByteOrderMark(text);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        result.error = "empty text";
        return result;
    }
    JsonPull in(text);
    if (in.Peek() != JsonPull::Kind::Object) {
        const bool json = in.Skip() && in.AtEnd();
        result.error = json ? "expected a JSON object" : "not JSON";
        return result;
    }
    JsonReadNotes notes;
    JsonReader::Read(in, record, nullptr, notes);
    if (in.Failed() || !in.AtEnd()) {
        result.error = "not JSON";
    } else if (notes.error.empty()) {
        result.value = std::move(record);
        result.ignored = std::move(notes.ignored);
    } else {
        result.error = std::move(notes.error);
    }
    return result;
}

template <DescribedRecord T>
JsonResult<T> FromJson(std::string_view text) {
    return FromJson(text, T{});
}

}  // namespace DravikModel
