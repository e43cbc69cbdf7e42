#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace Engine {

class LocalizedLabel;

// The localization component: phrase tables (key -> text) per language, one current language chosen
// by name, and the labels bound to phrase keys, which it refreshes when the language changes.
class Localization {
public:
    using PhraseTable = std::map<std::string, std::string, std::less<>>;

    Localization() = default;
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Reads a JSON object of key -> text. A file that is missing or does not parse is logged and leaves
    // the language without phrases.
    bool LoadTable(const std::string& language, const std::filesystem::path& file);
    void SetTable(const std::string& language, PhraseTable phrases);
    // en.json, ru.json and uk.json of a folder as "English", "Russian" and "Ukrainian".
    void LoadTables(const std::filesystem::path& folder);

    // Empty until a language is set.
    const std::string& CurrentLanguage() const { return current_; }
    // Refreshes every label and raises OnLanguageChanged, when the name differs from the current one.
    // A language without a table has no phrases: its labels show their fallbacks.
    void SetCurrentLanguage(const std::string& language);

    // The phrase of the key in the current language, or none.
    std::optional<std::string> Translate(std::string_view key) const;

    // Asks every enabled label for its translation again.
    void RefreshAll();

    Event<> OnLanguageChanged;

    // The component the app's labels use.
    static Localization& Current();

private:
    friend class LocalizedLabel;
    void Attach(LocalizedLabel* label) { labels_.push_back(label); }
    void Detach(LocalizedLabel* label);

    std::map<std::string, PhraseTable, std::less<>> tables_;
    std::string current_;
    std::vector<LocalizedLabel*> labels_;
};

}  // namespace Engine
