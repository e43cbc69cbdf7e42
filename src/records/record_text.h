#pragma once

#include <string>

namespace DravikModel {

// Diagnostic text of numbers and flags as the records' ToString methods write them: the shortest
// form that reads back to the same float ("3", "0.94"), and "True"/"False".
std::string FormatFloat(float value);
inline std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

}  // namespace DravikModel
