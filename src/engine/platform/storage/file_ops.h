#pragma once

// The file system calls of the storage layer, each reporting what went wrong instead of logging it
// (commits run on the writer thread, where nothing may log). Internal to the storage layer.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/storage/file_read.h"
#include "engine/platform/storage/storage_faults.h"
#include "engine/platform/storage/text_rope.h"

namespace Engine::FileOps {

// The text of errno, or of an error number.
std::string ErrorText(int error);

// The file a name stands for: a symbolic link is followed to its target (also when the target does
// not exist yet), so that a save kept as a link stays one and its target gets the new content.
std::filesystem::path ResolveLinks(const std::filesystem::path& path);

// A name no other writer uses at the same time: the process, a counter and the clock.
std::string UniqueTag();

// ReadFileAt, with the test hook asked first.
FileRead ReadFile(const std::filesystem::path& path);

// Creates `path` (which must not exist yet), writes the text, flushes it to the disk and closes
// it. Returns what went wrong, or nothing; a failed file is removed again.
std::string WriteNewFile(const std::filesystem::path& path, const TextRope& text);

// Renames and flushes the folder's entry, so that the rename survives a power cut.
std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to);
std::string SyncFolder(const std::filesystem::path& folder);
std::string Remove(const std::filesystem::path& path);

// Asks the test hook about a step; true when it is to fail (errno is then set).
bool Injected(StorageFaults::Step step, const std::filesystem::path& path);

}  // namespace Engine::FileOps
