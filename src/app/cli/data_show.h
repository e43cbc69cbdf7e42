#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace DravikCli {

// `dravik-cli data show [--data-dir DIR]`: loads the data folder as the game does at start, without
// writing anything, and prints one JSON object {"save", "stats", "history", "currGame"}: each record as
// it is held after loading, in its file format, or null. `args` are the arguments after "data show".
// Returns the process exit code: 0, or 2 for bad arguments.
int DataShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace DravikCli
