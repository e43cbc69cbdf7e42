#include "model/utils/text_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/base/device.h"

namespace DravikGame::Utils {
namespace {

std::string TwoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace

std::string GetTimeAsStringFormatted(float time) {
    constexpr std::int64_t SECOND = 1000, MINUTE = 60 * SECOND, HOUR = 60 * MINUTE, DAY = 24 * HOUR;
    constexpr double LONGEST_SECONDS = 99 * 24 * 3600;
    if (!(time >= 0.0f) || time > LONGEST_SECONDS) return "00:00";
    // The units below are taken from the time rounded to whole milliseconds, so that a time just short
    // of a full hour already counts as that hour.
    const std::int64_t ms = std::llround(static_cast<double>(time) * 1000.0);

    const std::string minutesAndSeconds = TwoDigits(ms / MINUTE % 60) + ":" + TwoDigits(ms / SECOND % 60);
    if (ms >= DAY) return TwoDigits(ms / DAY) + ":" + TwoDigits(ms / HOUR % 24) + ":" + minutesAndSeconds;
    if (ms >= HOUR) return TwoDigits(ms / HOUR) + ":" + minutesAndSeconds;
    return minutesAndSeconds;
}

std::string GetStepsByLang(int step, int language) {
    switch (language) {
        case Engine::SystemLanguage::English:
            return step == 1 ? "move" : "moves";
        case Engine::SystemLanguage::Russian: {
            // 11 to 19 take the plural of many, after any hundreds too: "111 ходов".
            if (step % 100 >= 10 && step % 100 <= 19) return "ходов";
            const int last = step % 10;
            if (last == 1) return "ход";
            if (last >= 2 && last <= 4) return "хода";
            return "ходов";
        }
        case Engine::SystemLanguage::Ukrainian:
            // By the whole number: the tables of the game have no last-digit rule for Ukrainian.
            if (step <= 0) return "ходи";
            if (step == 1) return "хід";
            if (step == 2 || step == 4) return "ходу";
            if (step == 3) return "ходи";
            return "ходів";
        default:
            return "";
    }
}

std::string GetDiscOrdinalByLang(int disc, int language) {
    const std::string number = std::to_string(disc);
    switch (language) {
        case Engine::SystemLanguage::English: {
            // 11th, 12th and 13th, after any hundreds too; otherwise by the last digit.
            const int last = disc % 10;
            if (disc % 100 >= 11 && disc % 100 <= 13) return number + "th";
            if (last == 1) return number + "st";
            if (last == 2) return number + "nd";
            if (last == 3) return number + "rd";
            return number + "th";
        }
        case Engine::SystemLanguage::Russian:
            // The feminine instrumental of every ordinal ends in -ой or -ей: "19-й фишкой".
            return number + "-й";
        case Engine::SystemLanguage::Ukrainian:
            // The feminine instrumental of every ordinal ends in -ою: "19-ю фішкою".
            return number + "-ю";
        default:
            return number;
    }
}

std::string GetCultureInfoByLang(int language) {
    if (language == Engine::SystemLanguage::Ukrainian) return "uk-UA";
    if (language == Engine::SystemLanguage::Russian) return "ru-RU";
    return "en-US";
}

std::string GetLanguageName(int language) {
    switch (language) {
        case Engine::SystemLanguage::English:
            return "English";
        case Engine::SystemLanguage::Russian:
            return "Russian";
        case Engine::SystemLanguage::Ukrainian:
            return "Ukrainian";
        default:
            return "";
    }
}

int GetLanguageByName(const std::string& name) {
    for (int language : {Engine::SystemLanguage::English, Engine::SystemLanguage::Russian,
                         Engine::SystemLanguage::Ukrainian}) {
        if (GetLanguageName(language) == name) return language;
    }
    return 0;
}

std::string GetAiNameByDiff(int diff) {
    switch (diff) {
        case 0:
            return "novice";
        case 1:
            return "amateur";
        case 2:
            return "experienced";
        case 3:
            return "master";
        case 4:
            return "grandmaster";
        default:
            return "";
    }
}

}  // namespace DravikGame::Utils
