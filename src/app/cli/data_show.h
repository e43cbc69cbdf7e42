#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace DravikCli {

// `dravik-cli data show [--data-dir DIR]`: loads the data folder as the game does at start, without
// writing anything or waiting for a file that is not a regular one, and prints one JSON object
// {"save", "stats", "history", "currGame", "problems"}: each record as it is held after loading, in its
// file format, or null, and each file that could not be read, was rejected or lost some of its games,
// as {"file", "problem" (unreadable, rejected or salvaged), "reason"}. A save that a crash interrupted
// is shown as the game completes it. `args` are the arguments after "data show". Returns the process
// exit code: 0, 1 when there are problems, or 2 for bad arguments.
int DataShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace DravikCli
