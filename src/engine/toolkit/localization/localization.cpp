/*
 * Keeps the phrase tables by language and pushes their texts into the bound labels. LoadTable
 * turns a file into a table and gives it to SetTable. A new table for the current language, or a
 * change of language, leads to RefreshAll, where each label calls back into Translate. labels_
 * holds plain pointers that it does not own: labels attach and detach themselves.
 */
#include "engine/toolkit/localization/localization.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>

#include "engine/base/bounded_json.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/toolkit/localization/localized_label.h"

namespace Engine {

Localization::~Localization() {
    // Labels may outlive the component; with the pointer cleared, their destructors do not call
    // Detach on a dead object.
    for (LocalizedLabel* label : labels_)
        label->localization_ = nullptr;
}

bool Localization::LoadTable(const std::string& language, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const bool found = static_cast<bool>(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file gives a null document, which is not an object, so it takes the same failure
    // path as bad content.
    const Json document = found ? ParseBoundedJson(text) : Json();
    if (!document.is_object()) {
        Log::Warning("Phrase table " + file.string() + (found ? " is not a JSON object" : " is missing") +
                     "; " + language + " has no phrases");
        return false;
    }
    PhraseTable phrases;
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) {
            phrases.emplace(key, value.get<std::string>());
        } else {
            Log::Warning("Phrase " + key + " of " + file.string() + " is not a text; ignored");
        }
    }
    SetTable(language, std::move(phrases));
    return true;
}

void Localization::SetTable(const std::string& language, PhraseTable phrases) {
    // Replaces the whole table; phrases of an earlier one are not merged in.
    tables_[language] = std::move(phrases);
    if (language == current_) RefreshAll();
}

void Localization::LoadTables(const std::filesystem::path& folder) {
    constexpr std::array<std::pair<const char*, const char*>, 3> files = {
        {{"English", "en.json"}, {"Russian", "ru.json"}, {"Ukrainian", "uk.json"}}};
    for (const auto& [language, file] : files)
        LoadTable(language, folder / file);
}

void Localization::SetCurrentLanguage(const std::string& language) {
    if (language == current_) return;
    // Without any table the app has not set the component up (a tool that only reads data); with
    // some, a name without one is a mistake worth seeing.
    if (!tables_.empty() && !tables_.contains(language))
        Log::Warning("No phrase table for the language " + language);
    // Set before the refresh, since Translate looks in the table of current_. The event comes
    // last, when the labels have already been refreshed.
    current_ = language;
    RefreshAll();
    OnLanguageChanged.Invoke();
}

std::optional<std::string> Localization::Translate(std::string_view key) const {
    const auto table = tables_.find(current_);
    if (table == tables_.end()) return std::nullopt;
    const auto phrase = table->second.find(key);
    if (phrase == table->second.end()) return std::nullopt;
    return phrase->second;
}

void Localization::RefreshAll() {
    // A refresh may create or destroy labels; refresh those that were bound before and still are.
    const std::vector<LocalizedLabel*> snapshot = labels_;
    for (LocalizedLabel* label : snapshot) {
        // Only the pointer is compared until it is found in labels_, so a label destroyed by an
        // earlier refresh is never dereferenced.
        if (std::find(labels_.begin(), labels_.end(), label) != labels_.end()) label->Refresh();
    }
}

void Localization::Detach(LocalizedLabel* label) {
    std::erase(labels_, label);
}

Localization& Localization::Current() {
    static Localization localization;
    return localization;
}

}  // namespace Engine
