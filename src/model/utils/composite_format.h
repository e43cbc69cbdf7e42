#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DravikGame::Utils {

// Composite formatting of text arguments: each "{n}" (also "{n,width}" and "{n:format}") is replaced by
// args[n], right-aligned in width characters (left-aligned for a negative width; the format part
// means nothing for text); "{{" and "}}" stand for braces. A placeholder without its argument, or one
// that is not well formed, is kept as written and logged.
std::string FormatComposite(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace DravikGame::Utils
