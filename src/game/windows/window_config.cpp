/*
 * Handles window data without knowing its struct: builds the defaults for a type chosen at run
 * time, finds the close callback, and lists the fields as text. This rests on each struct's
 * position in WindowData being equal to its WindowType number. For the text, Visit hands the
 * struct to its Describe, which calls the collector once per field.
 */
#include "game/windows/window_config.h"

#include <type_traits>

#include "records/record_text.h"

namespace DravikGame::UI {
namespace {

// The bool branch must precede the arithmetic one, since bool is arithmetic too and would be
// written as 1 or 0. Enums are written as numbers, and a null record as an empty string.
template <class T>
std::string FieldText(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return DravikModel::FormatBool(value);
    else if constexpr (std::is_arithmetic_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else if constexpr (requires { value->ToString(); })
        return value ? value->ToString() : std::string();
    else
        // A record that has no text of its own.
        return std::string();
}

// Collects the fields a struct's Describe lists.
struct FieldCollector {
    WindowFields& fields;

    void operator()(const char* name, const WindowCallback& callback) const {
        if (callback) fields.callbacks.emplace_back(name);
    }
    template <class T>
    void operator()(const char* name, const std::optional<T>& value) const {
        // An empty optional is left out altogether; a rating of 1200 is passed on as a plain int
        // and becomes "1200".
        if (value) (*this)(name, *value);
    }
    template <class T>
    void operator()(const char* name, const T& value) const {
        fields.data.emplace_back(name, FieldText(value));
    }
};

template <std::size_t... I>
constexpr bool EachTypeHasItsData(std::index_sequence<I...>) {
    // LoseData, for example, sits at index 4, the value of RES_LOSE_VS_AI. Swapping two
    // alternatives or inserting a type in only one of the lists stops the build.
    return ((std::variant_alternative_t<I, WindowData>::TYPE == static_cast<WindowType>(I)) && ...);
}
static_assert(std::variant_size_v<WindowData> == static_cast<std::size_t>(WindowType::NONE) &&
                  EachTypeHasItsData(std::make_index_sequence<std::variant_size_v<WindowData>>()),
              "WindowData holds one struct per window type, in the order of the types");

template <std::size_t... I>
WindowConfig WithDefaults(WindowType type, std::index_sequence<I...>) {
    WindowConfig cfg;
    // Turns the run-time type into a compile-time index by trying each one. The match assigns a
    // default struct through the converting constructor, which also sets wType; NONE matches no
    // index and leaves cfg empty.
    auto take = [&cfg, type]<std::size_t Index>(std::integral_constant<std::size_t, Index>) {
        if (static_cast<WindowType>(Index) == type) cfg = std::variant_alternative_t<Index, WindowData>{};
    };
    (take(std::integral_constant<std::size_t, I>{}), ...);
    return cfg;
}

}  // namespace

WindowConfig WindowConfig::OfType(WindowType type) {
    return WithDefaults(type, std::make_index_sequence<std::variant_size_v<WindowData>>());
}

const WindowCallback& WindowConfig::CloseCallback() const {
    // Static, so the returned reference stays valid when there is no data. Otherwise it points
    // into this configuration and must not outlive it.
    static const WindowCallback none;
    const WindowCallback* callback = &none;
    Visit([&callback](const auto& data) { callback = &data.closeCb; });
    return *callback;
}

WindowFields WindowConfig::Fields() const {
    WindowFields fields;
    Visit([&fields](const auto& data) {
        // Describe takes its visitor by non-const reference, so a temporary collector would not
        // bind.
        FieldCollector collect{fields};
        Describe(collect, data);
    });
    return fields;
}

}  // namespace DravikGame::UI
