#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/storage/data_folder.h"

namespace Engine {

// Commits save files (DataFolder::Commit) in the order they are asked for. In the background (the
// desktop build) one writer thread commits them, so that a frame never waits for the disk; otherwise
// (the headless and browser builds, and tests) each commit runs at once on the caller's thread, which
// then also tells the folder's change observer. Commits that wait in the queue for the same folder are
// merged into one, the newer text of a file winning, and still commit as one unit.
class CommitWriter {
public:
    // How one commit ended; shared between the caller and the writer.
    class Ticket {
    public:
        enum class State { Pending, Written, Failed };

        State GetState() const { return state_.load(std::memory_order_acquire); }
        // Why it failed; valid once the state is Failed.
        const std::string& Error() const { return error_; }
        // Blocks until the commit has ended.
        void Wait() const;
        // The writer's side: the commit has ended.
        void Finish(const DataFolder::CommitResult& result);

    private:
        std::atomic<State> state_{State::Pending};
        std::string error_;
    };

    // Each name at most once.
    static std::shared_ptr<const Ticket> Submit(const DataFolder& folder, std::vector<FileChange> files);

    // Switching the background off waits for the queue first.
    static void SetBackground(bool background);
    static bool InBackground();
    // Blocks until every commit asked for so far has ended.
    static void WaitUntilIdle();
};

}  // namespace Engine
