#pragma once

#include <filesystem>

namespace Engine::Art::Preview {

// Writes every sound effect and music loop as a WAV file into `folder` and prints, for each, its
// length, peak and average level, offset, edge samples, the largest step between samples and at
// the loop point, and how long it took to make. False when a file could not be written.
bool WriteSounds(const std::filesystem::path& folder);

}  // namespace Engine::Art::Preview
