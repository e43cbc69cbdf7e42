#pragma once

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The command line of a tool that writes into one folder: "--help" or "-h" prints the usage and the
// tool ends with 0; anything but one argument that is not an option prints the usage as an error and
// the tool ends with 2 (an option is never taken for a folder to fill).
struct FolderArgument {
    std::optional<std::filesystem::path> folder;
    int exitCode = 0;  // when there is no folder
};

inline FolderArgument ReadFolderArgument(int argc, char** argv, std::string_view usage) {
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument == "--help" || argument == "-h") {
        std::cout << usage;
        return {std::nullopt, 0};
    }
    if (argc != 2 || argument.empty() || argument.front() == '-') {
        std::cerr << usage;
        return {std::nullopt, 2};
    }
    return {std::filesystem::path(argument), 0};
}

}  // namespace Engine
