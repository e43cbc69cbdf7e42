/*
 * Turns the argument list into options in one pass from left to right and checks the combination
 * of flags only after it, so their order on the command line does not matter. The first bad
 * argument ends the pass at once. Errors travel back as text inside the result, next to whatever
 * options were read before them.
 */
#include "app/app_options.h"

namespace DravikGame::App {

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    ParsedArguments parsed;
    AppOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--data-dir" || arg == "--variant" || arg == "--script") {
            // An empty value counts as a missing one. The comma expression stores the message
            // first and then returns the result that holds it.
            if (!hasValue || args[i + 1].empty()) return parsed.error = arg + " needs a value", parsed;
            // Stepping `i` here consumes the value, so the loop does not read it as an argument:
            // with {"--variant", "web"} `i` goes from 0 to 1 and the loop ends.
            const std::string& value = args[++i];
            if (arg == "--data-dir") {
                o.dataDir = value;
            } else if (arg == "--script") {
                o.script = value;
            } else if (value == "mobile") {
                o.variant = Variant::Mobile;
            } else if (value == "web") {
                o.variant = Variant::Web;
            } else if (value == "vk") {
                o.variant = Variant::VK;
            } else if (value == "ok") {
                o.variant = Variant::OK;
            } else {
                return parsed.error = "unknown variant " + value + " (mobile, web, vk or ok)", parsed;
            }
        } else {
            return parsed.error = "unknown argument " + arg, parsed;
        }
    }
    // Help and version skip the pairing checks below, so `--help --headless` is accepted; an
    // unknown argument beside them has already returned an error.
    if (o.help || o.version) return parsed;
    if (!o.script.empty() && !o.headless)
        parsed.error = "--script needs --headless";
    else if (o.headless && o.script.empty())
        parsed.error = "--headless needs --script FILE (or - for standard input)";
    return parsed;
}

std::string UsageText() {
    return "Usage: dravik [--data-dir DIR] [--variant mobile|web|vk|ok]\n"
           "       dravik --headless [--data-dir DIR] [--variant mobile|web|vk|ok] --script FILE|-\n"
           "       dravik --help | --version\n"
           "\n"
           "Four in a row against the computer or a friend.\n"
           "  --data-dir DIR   keep the player's files in DIR\n"
           "  --variant V      mobile (portrait, the default) or the browser's web, vk or ok (landscape)\n"
           "  --headless       no window: run a script with a fixed clock of 60 frames a second\n"
           "  --script FILE    the script's commands, one a line; - reads standard input\n";
}

}  // namespace DravikGame::App
