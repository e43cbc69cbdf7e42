/*
 * Queues groups of file changes for one process-wide writer, which commits them through
 * DataFolder::Commit. With the background on, Submit pushes a job and returns its ticket, and Run
 * pops jobs, commits them and finishes their tickets; with it off, Submit commits before it
 * returns. One mutex guards the queue and both flags, and one condition variable wakes the thread
 * for work and the waiters for results.
 */
#include "engine/platform/storage/commit_writer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {
namespace {

// After a merge a job carries the tickets of several submissions, which all end with the same
// result.
struct Job {
    DataFolder folder;
    std::vector<FileChange> files;
    std::vector<std::shared_ptr<CommitWriter::Ticket>> tickets;
};

// The queue and its thread. The thread runs only while the background is on; at the end of the
// process the queue is emptied before the thread stops, so that a normal exit loses no save.
class Writer {
public:
    ~Writer() { SetBackground(false); }

    void Push(Job job) {
        std::unique_lock lock(mutex_);
        // Only the newest job may take the merge: joining an older one would let these files
        // overtake jobs queued in between.
        if (!queue_.empty() && queue_.back().folder.Root() == job.folder.Root()) {
            Merge(queue_.back(), std::move(job));
        } else {
            queue_.push_back(std::move(job));
        }
        changed_.notify_all();
    }

    void SetBackground(bool on) {
        std::unique_lock lock(mutex_);
        if (on == background_) return;
        if (on) {
            background_ = true;
            thread_ = std::thread([this] { Run(); });
            return;
        }
        background_ = false;
        changed_.notify_all();
        // Run needs the mutex to empty the queue, so joining with it held would deadlock.
        lock.unlock();
        thread_.join();
    }

    bool Background() {
        const std::lock_guard lock(mutex_);
        return background_;
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: Run pops a job before it commits it, and busy_ covers that
        // gap.
        changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

    void WaitFor(const CommitWriter::Ticket& ticket) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return ticket.GetState() != CommitWriter::Ticket::State::Pending; });
    }

private:
    static void Merge(Job& into, Job job) {
        for (FileChange& file : job.files) {
            bool replaced = false;
            for (FileChange& old : into.files) {
                // With save.dat and a.dat waiting, a job of save.dat and b.dat leaves three files,
                // save.dat with the newer text.
                if (old.name != file.name) continue;
                old.text = std::move(file.text);
                replaced = true;
            }
            if (!replaced) into.files.push_back(std::move(file));
        }
        for (auto& ticket : job.tickets)
            into.tickets.push_back(std::move(ticket));
    }

    // Commits until the background is switched off and nothing is left to commit.
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::thread thread_;
    bool background_ = false;
    bool busy_ = false;
};

Writer& TheWriter() {
    static Writer writer;
    return writer;
}

void Writer::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queue_.empty() || !background_; });
        // The wait also ends when the background goes off, but the thread leaves only once no job
        // is left.
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Committing without the lock keeps Push from waiting for the disk.
        lock.unlock();
        const DataFolder::CommitResult result = job.folder.Commit(job.files);
        lock.lock();
        for (auto& ticket : job.tickets)
            ticket->Finish(result);
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace

void CommitWriter::Ticket::Finish(const DataFolder::CommitResult& result) {
    error_ = result.error;
    // Stored last and with release, so that a thread that sees the new state through GetState also
    // sees error_.
    state_.store(result.ok ? State::Written : State::Failed, std::memory_order_release);
}

void CommitWriter::Ticket::Wait() const {
    if (GetState() == State::Pending) TheWriter().WaitFor(*this);
}

std::shared_ptr<const CommitWriter::Ticket> CommitWriter::Submit(const DataFolder& folder,
                                                                 std::vector<FileChange> files) {
    auto ticket = std::make_shared<Ticket>();
    Writer& writer = TheWriter();
    if (!writer.Background()) {
        DataFolder target = folder;
        ticket->Finish(target.Commit(files));
        DataFolder::Changed();
        return ticket;
    }
    writer.Push(Job{folder, std::move(files), {ticket}});
    return ticket;
}

void CommitWriter::SetBackground(bool background) {
    TheWriter().SetBackground(background);
}

bool CommitWriter::InBackground() {
    return TheWriter().Background();
}

void CommitWriter::WaitUntilIdle() {
    TheWriter().WaitUntilIdle();
}

}  // namespace Engine
