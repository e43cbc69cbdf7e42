#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace DravikCli {

// Bad input on the command line: the tool prints the message and exits with code 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct AllowedOption {
    std::string_view name;  // without the leading dashes
    bool takesValue;
};

// The options of one command: "--name value", "--name=value" and flags. Unknown options,
// repeated options, missing values and stray arguments are usage errors.
class CliOptions {
public:
    CliOptions(const std::vector<std::string>& args, std::initializer_list<AllowedOption> allowed);

    bool Has(std::string_view name) const { return values_.contains(name); }
    // The value of an option the command cannot do without.
    const std::string& Required(std::string_view name) const;
    std::string ValueOr(std::string_view name, std::string fallback) const;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

// The whole text must be the number; `what` names it in the error message.
int ParseInt(std::string_view text, std::string_view what, int min, int max);
float ParseFloat(std::string_view text, std::string_view what, float min, float max);
// "a,b,c" into its items; an empty text is an empty list.
std::vector<std::string> SplitList(std::string_view text);

}  // namespace DravikCli
