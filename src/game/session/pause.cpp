/*
 * A hold adds one to its reason's count when made and takes it away when released, overwritten or
 * destroyed; moving a hold hands its share over without touching the count.
 */
#include "game/session/pause.h"

#include <algorithm>
#include <utility>

namespace DravikGame {

bool PauseState::IsPaused() const {
    return std::any_of(counts_.begin(), counts_.end(), [](int count) { return count > 0; });
}

void PauseState::Add(PauseReason reason) {
    if (++counts_[Index(reason)] == 1 && onChanged) onChanged(reason);
}

void PauseState::Remove(PauseReason reason) {
    if (--counts_[Index(reason)] == 0 && onChanged) onChanged(reason);
}

PauseHold::PauseHold(std::weak_ptr<PauseState> state, PauseReason reason)
    : state_(std::move(state)), reason_(reason) {
    if (auto shared = state_.lock()) shared->Add(reason_);
}

PauseHold::PauseHold(PauseHold&& other) noexcept
    : state_(std::exchange(other.state_, {})), reason_(other.reason_) {}

PauseHold& PauseHold::operator=(PauseHold&& other) noexcept {
    if (this != &other) {
        // The incoming hold is already counted, so replacing a hold of the same reason goes from 2
        // to 1, never through 0, and the listener hears nothing.
        Release();
        state_ = std::exchange(other.state_, {});
        reason_ = other.reason_;
    }
    return *this;
}

void PauseHold::Release() {
    // Reset before telling, so that a listener that releases this hold again finds it empty.
    if (auto shared = std::exchange(state_, {}).lock()) shared->Remove(reason_);
}

}  // namespace DravikGame
