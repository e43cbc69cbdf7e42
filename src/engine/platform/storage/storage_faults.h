#pragma once

#include <filesystem>
#include <functional>

namespace Engine::StorageFaults {

// The steps of reading and writing files; a commit takes the writing ones in this order.
enum class Step { ReadFile, CreateFile, WriteFile, SyncFile, Rename, SyncFolder, Remove };

// A test's view into the storage layer: the hook is asked before every step and returns true to make
// that step fail as the disk would (an I/O error). A test may also end the process in the hook to
// stand for a crash at that point. Production code never sets it.
using Hook = std::function<bool(Step step, const std::filesystem::path& path)>;
void SetHook(Hook hook);

}  // namespace Engine::StorageFaults
