#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>

#include "records/record_text.h"
#include "ui/windows/window_type.h"

namespace DravikGame::UI {

// One value of a window's data table: anything the reader knows the kind of, with its text for
// the log.
class WindowValue {
public:
    WindowValue() = default;
    template <class T>
    WindowValue(T value)  // NOLINT: implicit, so that AddWindowData("moves", 12) reads naturally
        : text_(TextOf(value)), value_(Stored(std::move(value))) {}

    // The value as T, or `fallback` when it is of another kind.
    template <class T>
    T Get(T fallback) const {
        if (const T* v = std::any_cast<T>(&value_)) return *v;
        return fallback;
    }
    const std::string& Text() const { return text_; }

private:
    template <class T>
    static auto Stored(T value) {
        if constexpr (std::is_same_v<T, const char*>)
            return std::string(value);
        else
            return value;
    }
    template <class T>
    static std::string TextOf(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            return DravikModel::FormatBool(value);
        else if constexpr (std::is_same_v<T, float>)
            return DravikModel::FormatFloat(value);
        else if constexpr (std::is_arithmetic_v<T>)
            return std::to_string(value);
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<long long>(value));
        else if constexpr (std::is_convertible_v<T, std::string>)
            return std::string(value);
        else if constexpr (requires { value.ToString(); })
            return value.ToString();
        else if constexpr (requires { value->ToString(); })
            return value ? value->ToString() : std::string();
        else
            return std::string();
    }

    std::string text_;
    std::any value_;
};

using WindowCallback = std::function<void()>;

// What a caller asks of the window manager: the type, keyed data and keyed callbacks.
struct WindowConfig {
    WindowType wType = WindowType::NONE;
    std::optional<std::map<std::string, WindowValue>> wData;
    std::optional<std::map<std::string, WindowCallback>> cData;

    WindowConfig() = default;
    explicit WindowConfig(WindowType type) : wType(type) {}

    void SetType(WindowType type) { wType = type; }
    // A key given twice keeps the later value, with a warning.
    void AddWindowData(const std::string& key, WindowValue value);
    void AddWindowCallback(const std::string& key, WindowCallback callback);

    // The value of `key` as T; `fallback` when it is absent or of another kind.
    template <class T>
    T GetData(const std::string& key, T fallback) const {
        if (!wData) return fallback;
        auto found = wData->find(key);
        return found == wData->end() ? fallback : found->second.Get<T>(fallback);
    }
};

// Builds a WindowConfig fluently: WindowConfigBuilder(WindowType::INFO).AddData("text", "no_ads").Build().
class WindowConfigBuilder {
public:
    WindowConfigBuilder() = default;
    explicit WindowConfigBuilder(WindowType type) : currConfig(type) {}

    WindowConfigBuilder& SetType(WindowType type) {
        currConfig.SetType(type);
        return *this;
    }
    WindowConfigBuilder& AddData(const std::string& key, WindowValue value) {
        currConfig.AddWindowData(key, std::move(value));
        return *this;
    }
    WindowConfigBuilder& AddCb(const std::string& key, WindowCallback callback) {
        currConfig.AddWindowCallback(key, std::move(callback));
        return *this;
    }
    WindowConfig Build() const { return currConfig; }
    // Writes every data entry to the log as a warning ("key value"); a debugging aid.
    std::string ToString() const;

private:
    WindowConfig currConfig;
};

}  // namespace DravikGame::UI
