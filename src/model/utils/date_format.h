#pragma once

#include <cstdint>
#include <string>

namespace DravikGame::Utils {

// A stored date (a UTC file time) in local time as "dd MMMM yyyy HH:mm" of the culture ("en-US",
// "ru-RU", "uk-UA"; any other is taken as "en-US"), with the month named as the culture writes it after
// a day number: "23 December 2026 18:05", "23 декабря 2026 18:05", "23 грудня 2026 18:05". Empty for a
// file time that no calendar can show.
std::string GetDateAsStringFormatted(std::int64_t fileTime, const std::string& culture);

}  // namespace DravikGame::Utils
