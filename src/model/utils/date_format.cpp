#include "model/utils/date_format.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "engine/base/file_time.h"

namespace DravikGame::Utils {
namespace {

using MonthNames = std::array<std::string_view, 12>;

constexpr MonthNames ENGLISH = {"January", "February", "March",     "April",   "May",      "June",
                                "July",    "August",   "September", "October", "November", "December"};
// Russian and Ukrainian name the month in the genitive case after a day number.
constexpr MonthNames RUSSIAN = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
constexpr MonthNames UKRAINIAN = {"січня", "лютого", "березня", "квітня", "травня",    "червня",
                                  "липня", "серпня", "вересня", "жовтня", "листопада", "грудня"};

const MonthNames& MonthsOf(const std::string& culture) {
    if (culture == "ru-RU") return RUSSIAN;
    if (culture == "uk-UA") return UKRAINIAN;
    return ENGLISH;
}

}  // namespace

std::string GetDateAsStringFormatted(std::int64_t fileTime, const std::string& culture) {
    // Whole seconds since the Unix epoch, rounded down, without going through a clock type that a
    // damaged file could overflow. File times before their epoch (1601) do not exist.
    if (fileTime < 0) return "";
    const std::int64_t ticks = fileTime - Engine::FILE_TIME_UNIX_EPOCH;
    std::int64_t seconds = ticks / Engine::FILE_TIME_TICKS_PER_SECOND;
    if (ticks % Engine::FILE_TIME_TICKS_PER_SECOND < 0) --seconds;
    const auto unixTime = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&unixTime, &local) == nullptr || local.tm_year + 1900 > 9999 || local.tm_year + 1900 < 1)
        return "";

    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d %.*s %04d %02d:%02d", local.tm_mday,
                  static_cast<int>(MonthsOf(culture)[local.tm_mon].size()),
                  MonthsOf(culture)[local.tm_mon].data(), local.tm_year + 1900, local.tm_hour, local.tm_min);
    return buffer;
}

}  // namespace DravikGame::Utils
