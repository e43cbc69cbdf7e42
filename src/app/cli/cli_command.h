#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DravikCli {

// A command receives the arguments after its name and returns the process's exit code. Bad
// arguments are reported by throwing UsageError (cli_options.h), which ends the tool with code 2.
using CommandFunction = int (*)(const std::vector<std::string>& args);

struct CliCommand {
    std::string_view name;     // one or more words, as typed: "play", "data show"
    std::string_view summary;  // one line for the tool's help
    std::string_view usage;    // the command's own help text
    CommandFunction run;
};

// Every command of the tool, in the order the help lists them.
const std::vector<CliCommand>& CliCommands();

int PlayCommand(const std::vector<std::string>& args);
int EvalCommand(const std::vector<std::string>& args);
int AnalyzeCommand(const std::vector<std::string>& args);
int SelfplayCommand(const std::vector<std::string>& args);
int DataShowCliCommand(const std::vector<std::string>& args);

}  // namespace DravikCli
