#pragma once

#include <filesystem>
#include <string>

#include "engine/base/bitmap.h"

namespace Engine::Art::Preview {

// Writes `bitmap` as `name`.png into `folder`; false (with a message on standard error) on failure.
bool WritePng(const std::filesystem::path& folder, const std::string& name, const Bitmap& bitmap);

}  // namespace Engine::Art::Preview
