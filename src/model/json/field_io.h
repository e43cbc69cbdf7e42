#pragma once

#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/json/json.h"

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

class JsonWriter {
public:
    template <class T>
    void operator()(const char* key, const T& value) {
        object_.emplace(key, Write(value));
    }

    Json Take() { return std::move(object_); }

    template <class T>
    static Json Write(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return Json(value);
        } else if constexpr (std::is_enum_v<T>) {
            return Json(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return Json(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return Json(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Json(value);
        } else if constexpr (DescribedRecord<T>) {
            JsonWriter writer;
            Describe(writer, const_cast<T&>(value));  // the writer only reads
            return writer.Take();
        } else {
            return WriteComposite(value);
        }
    }

private:
    // A null record is written as a record with default values.
    template <class T>
    static Json WriteComposite(const std::shared_ptr<T>& value) {
        return value ? Write(*value) : Write(T{});
    }

    template <class T>
    static Json WriteComposite(const std::vector<T>& values) {
        Json array = Json::array();
        for (const auto& v : values)
            array.push_back(Write(v));
        return array;
    }

    Json object_ = Json::object();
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

// Reads the keys it is asked for: missing keys and null values leave the field as it is, unknown
// keys are ignored, and a value of the wrong type stops reading with an error naming its path.
class JsonReader {
public:
    JsonReader(const Json& object, const JsonPath* path, std::string& error)
        : object_(object), path_(path), error_(error) {}

    template <class T>
    void operator()(const char* key, T& value) {
        if (!error_.empty()) return;
        const auto it = object_.find(key);
        if (it == object_.end() || it->is_null()) return;
        const JsonPath path{path_, key};
        Read(*it, value, &path, error_);
    }

    // `path` is null for the text's top-level value.
    template <class T>
    static void Read(const Json& json, T& value, const JsonPath* path, std::string& error) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return Fail(error, path, "expected true or false");
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::int32_t raw = 0;
            Read(json, raw, path, error);
            if (error.empty()) value = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            const auto number = Integer(json);
            if (!number || *number < std::numeric_limits<T>::min() || *number > std::numeric_limits<T>::max())
                return Fail(error, path, "expected an integer in range");
            value = static_cast<T>(*number);
        } else if constexpr (std::is_same_v<T, float>) {
            // The parser itself rejects numbers beyond the float range.
            if (!json.is_number()) return Fail(error, path, "expected a number");
            value = json.get<float>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) return Fail(error, path, "expected a string");
            value = json.get<std::string>();
        } else if constexpr (DescribedRecord<T>) {
            if (!json.is_object()) return Fail(error, path, "expected an object");
            JsonReader reader(json, path, error);
            Describe(reader, value);
        } else {
            ReadComposite(json, value, path, error);
        }
    }

private:
    template <class T>
    static void ReadComposite(const Json& json, std::shared_ptr<T>& value, const JsonPath* path,
                              std::string& error) {
        // Always a fresh record: the old one may be shared with other records.
        auto fresh = std::make_shared<T>();
        Read(json, *fresh, path, error);
        value = std::move(fresh);
    }

    template <class T>
    static void ReadComposite(const Json& json, std::vector<T>& values, const JsonPath* path,
                              std::string& error) {
        if (!json.is_array()) return Fail(error, path, "expected an array");
        std::vector<T> result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size() && error.empty(); ++i) {
            T element{};
            if constexpr (requires { typename T::element_type; })
                element = std::make_shared<typename T::element_type>();
            const JsonPath elementPath{path, nullptr, i};
            if (!json[i].is_null()) Read(json[i], element, &elementPath, error);
            result.push_back(std::move(element));
        }
        if (error.empty()) values = std::move(result);
    }

    static std::optional<std::int64_t> Integer(const Json& json) {
        if (json.is_number_unsigned()) {
            const auto u = json.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            return static_cast<std::int64_t>(u);
        }
        if (json.is_number_integer()) return json.get<std::int64_t>();
        return std::nullopt;
    }

    static void Fail(std::string& error, const JsonPath* path, std::string_view what) {
        error = (path != nullptr ? path->ToString() : std::string("value")) + ": " + std::string(what);
    }

    const Json& object_;
    const JsonPath* path_;
    std::string& error_;
};

// The outcome of parsing a record: the record, or why the text was rejected.
template <class T>
struct JsonResult {
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }
};

template <DescribedRecord T>
Json ToJsonValue(const T& record) {
    return JsonWriter::Write(record);
}

// The stored form of a record: one line of compact JSON.
template <DescribedRecord T>
std::string ToJson(const T& record) {
    return DumpJson(ToJsonValue(record));
}

// Parses text that must hold one JSON object of the record's shape. Never throws.
template <DescribedRecord T>
JsonResult<T> FromJson(std::string_view text) {
    JsonResult<T> result;
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        result.error =
            text.find_first_not_of(" \t\r\n") == std::string_view::npos ? "empty text" : "not JSON";
        return result;
    }
    if (!json.is_object()) {
        result.error = "expected a JSON object";
        return result;
    }
    T record{};
    JsonReader::Read(json, record, nullptr, result.error);
    if (result.error.empty()) result.value = std::move(record);
    return result;
}

}  // namespace DravikModel
