// dravik-cli: the rules engine for players in a terminal and for analysing positions.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/cli_command.h"
#include "app/cli/cli_options.h"
#include "engine/base/log.h"

namespace {

using DravikCli::CliCommand;

// The command list is built from the table, so a new row shows up here by itself.
std::string ToolUsage() {
    std::ostringstream text;
    text << "usage: dravik-cli COMMAND [OPTIONS]\n\ncommands:\n";
    for (const CliCommand& command : DravikCli::CliCommands()) {
        std::string name(command.name);
        // Pads to 12 characters, or to two past a longer name, so the summary never touches it:
        // "play" and "data show" both fill 12, a name of 11 letters would take 13.
        name.resize(std::max<std::size_t>(name.size() + 2, 12), ' ');
        text << "  " << name << command.summary << "\n";
    }
    text << "\nRun 'dravik-cli COMMAND --help' for the options of a command, 'dravik-cli --version' for the\n"
            "version.\n";
    return text.str();
}

// The number of leading arguments that spell the command's name, or 0 when they do not.
std::size_t MatchedWords(const CliCommand& command, const std::vector<std::string>& args) {
    std::istringstream words{std::string(command.name)};
    std::size_t count = 0;
    // With only "data" given, the second word of "data show" finds no argument and the result is
    // 0, not a partial count of 1.
    for (std::string word; words >> word; ++count)
        if (count >= args.size() || args[count] != word) return 0;
    return count;
}

// Looks at option values too, so "play --level --help" prints the help.
bool AsksForHelp(const std::vector<std::string>& args) {
    for (const auto& arg : args)
        if (arg == "--help" || arg == "-h") return true;
    return false;
}

// `helpHint` is an output: it is changed once a command is chosen and stays general for errors
// before that.
int Run(const std::vector<std::string>& args, std::string& helpHint) {
    if (args.empty()) throw DravikCli::UsageError("no command given");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << ToolUsage();
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "dravik-cli " << DRAVIK_VERSION << "\n";
        return 0;
    }
    for (const CliCommand& command : DravikCli::CliCommands()) {
        const std::size_t words = MatchedWords(command, args);
        if (words == 0) continue;
        // For "data show --data-dir D" two words are dropped and the command sees the last two
        // arguments.
        const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(words), args.end());
        if (AsksForHelp(rest)) {
            std::cout << command.usage;
            return 0;
        }
        // Set before the call, since a UsageError thrown inside the command skips anything after
        // it.
        helpHint = "dravik-cli " + std::string(command.name) + " --help";
        return command.run(rest);
    }
    throw DravikCli::UsageError("unknown command '" + args[0] + "'");
}

}  // namespace

int main(int argc, char** argv) {
    // Standard output carries the tool's own text; the engine's diagnostics stay out of it.
    Engine::Log::SetConsoleEnabled(false);
    // Lives outside the try block so that the handler can read what Run left in it.
    std::string helpHint = "dravik-cli --help";
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc), helpHint);
    } catch (const DravikCli::UsageError& error) {
        std::cerr << "dravik-cli: " << error.what() << "\nTry '" << helpHint << "'.\n";
        return 2;
    }
}
