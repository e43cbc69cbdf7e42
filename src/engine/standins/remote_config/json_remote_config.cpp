/*
 * Holds the last accepted document and answers the typed reads from it, each through Find and a
 * type check.
 */
#include "engine/standins/remote_config/json_remote_config.h"

#include <cstdint>

#include "engine/base/log.h"

namespace Engine {

void JsonRemoteConfig::Deliver(const Json& document, int code, int unusableCode, const std::string& source) {
    if (!document.is_object()) {
        Log::Warning(source + " is not a JSON object; ignored");
        OnFetchCompleted.Invoke(false, false, unusableCode);
        return;
    }
    // Compared before the assignment, which would make both equal. The values are in place before
    // either event, so listeners already read the new ones.
    const bool changed = document != values_;
    values_ = document;
    if (changed) OnUpdated.Invoke();
    OnFetchCompleted.Invoke(true, changed, code);
}

// The pointer leads into values_, so it must not be kept across a Deliver.
const Json* JsonRemoteConfig::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

bool JsonRemoteConfig::GetBool(const std::string& key, bool fallback) const {
    const auto* value = Find(key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

int JsonRemoteConfig::GetInt(const std::string& key, int fallback) const {
    const auto* value = Find(key);
    if (value == nullptr || !value->is_number_integer()) return fallback;
    // Read as 64 bits so that the range is checked before narrowing: 3000000000 gives the
    // fallback.
    const auto number = value->get<std::int64_t>();
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int>(number) : fallback;
}

float JsonRemoteConfig::GetFloat(const std::string& key, float fallback) const {
    const auto* value = Find(key);
    // Whole numbers count too: 3 reads as 3.0, whereas GetInt refuses 3.0.
    return value != nullptr && value->is_number() ? value->get<float>() : fallback;
}

std::string JsonRemoteConfig::GetString(const std::string& key, const std::string& fallback) const {
    const auto* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : fallback;
}

}  // namespace Engine
