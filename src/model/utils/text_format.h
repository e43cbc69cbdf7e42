#pragma once

#include <string>

namespace DravikGame::Utils {

// A duration in seconds as clocks, results and statistics show it: "mm:ss", "hh:mm:ss" from one hour
// and "dd:hh:mm:ss" from one day; "00:00" beyond 99 days and for times below zero.
std::string GetTimeAsStringFormatted(float time);

// The word for moves after the number `step` in a language (system language number); empty for
// any language but English, Russian and Ukrainian.
std::string GetStepsByLang(int step, int language);

// A side's disc by its number, as the sentence "… wins with its 19th disc" writes it in a language:
// "19th", "19-й" (фишкой), "19-ю" (фішкою); the bare number for any other language.
std::string GetDiscOrdinalByLang(int disc, int language);

// The culture for dates: "uk-UA", "ru-RU", or "en-US" for any other language.
std::string GetCultureInfoByLang(int language);

// The name of a language in the localization component ("English", "Russian", "Ukrainian"), empty
// for any other number; and the number of such a name, 0 for any other name.
std::string GetLanguageName(int language);
int GetLanguageByName(const std::string& name);

// The phrase key of a difficulty's name; empty outside 0..4.
std::string GetAiNameByDiff(int diff);

}  // namespace DravikGame::Utils
