#pragma once

#include <string>
#include <vector>

namespace DravikTest {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built dravik-cli with the arguments; its standard input is `input` (empty: none).
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "");

}  // namespace DravikTest
