/*
 * Turns a command's arguments into a map from option name to text, then turns that text into
 * checked numbers and lists. The constructor settles which options are present and whether each
 * may carry a value; the lookups only read the map, and a command hands what they return to the
 * parse functions. Bad input leaves as a UsageError at the first problem found, so a command
 * holding a CliOptions has well-formed options but still has to check their values.
 */
#include "app/cli/cli_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "records/record_text.h"

namespace DravikCli {
namespace {

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

CliOptions::CliOptions(const std::vector<std::string>& args, std::initializer_list<AllowedOption> allowed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) throw UsageError("unexpected argument " + Quoted(arg));
        // Only the first '=' splits, so a value may contain more of them. In "--moves=3,3" it is
        // at index 7, which gives a name of 7 - 2 = 5 characters.
        const auto equals = arg.find('=');
        const std::string name(arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2));
        const auto option = std::find_if(allowed.begin(), allowed.end(),
                                         [&](const AllowedOption& a) { return a.name == name; });
        if (option == allowed.end()) throw UsageError("unknown option " + Quoted("--" + name));
        if (values_.contains(name)) throw UsageError("option --" + name + " is given twice");
        if (!option->takesValue) {
            if (equals != std::string_view::npos) throw UsageError("option --" + name + " takes no value");
            // A flag is stored with empty text; its presence in the map is what Has reports.
            values_[name] = "";
        } else if (equals != std::string_view::npos) {
            values_[name] = std::string(arg.substr(equals + 1));
        } else {
            if (i + 1 >= args.size()) throw UsageError("option --" + name + " needs a value");
            // The next argument is taken whatever it looks like, so "--seed -5" works; the
            // increment keeps the loop from reading it again as an option.
            values_[name] = args[++i];
        }
    }
}

// The reference points into the map and must not outlive this object. "--moves=" counts as given
// and returns empty text.
const std::string& CliOptions::Required(std::string_view name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) throw UsageError("option --" + std::string(name) + " is required");
    return it->second;
}

std::string CliOptions::ValueOr(std::string_view name, std::string fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

int ParseInt(std::string_view text, std::string_view what, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" is caught by the end
    // check; a number too large for int is caught by the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
        value > max) {
        throw UsageError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", not " + Quoted(text));
    }
    return value;
}

float ParseFloat(std::string_view text, std::string_view what, float min, float max) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "nan" and "inf", and a NaN would slip through both range comparisons,
    // hence the isfinite test.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value < min || value > max) {
        throw UsageError(std::string(what) + " must be a number from " + DravikModel::FormatFloat(min) +
                         " to " + DravikModel::FormatFloat(max) + ", not " + Quoted(text));
    }
    return value;
}

std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        // Empty items are kept: "3,,2" gives three items and "3," gives two, leaving the caller to
        // reject the empty one.
        items.emplace_back(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

}  // namespace DravikCli
