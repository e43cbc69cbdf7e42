#pragma once

#include <string>
#include <vector>

namespace DravikGame::App {

// The builds' variants: the phone experience, or the browser's (plain, inside VK, inside OK).
enum class Variant { Mobile, Web, VK, OK };

struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string dataDir;
    Variant variant = Variant::Mobile;
    // A script file, or "-" for standard input.
    std::string script;

    bool IsMobile() const { return variant == Variant::Mobile; }
};

struct ParsedArguments {
    AppOptions options;
    // Empty when the arguments were fine.
    std::string error;
};

// Reads the command line (without the program name).
ParsedArguments ParseArguments(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace DravikGame::App
