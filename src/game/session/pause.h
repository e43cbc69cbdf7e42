#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

namespace DravikGame {

// Why the game's clocks stand still. Each reason is held by whoever caused it and counted, so two
// holders of one reason never release each other's pause.
enum class PauseReason {
    NoGame,     // no game is on the board (the session itself holds it between games)
    PauseMenu,  // the pause window: the computer's pending move waits too, and the board is hidden
    Settings,   // the settings window
    Store,      // the store window
    Advert,     // an advertisement plays
};
inline constexpr std::size_t PAUSE_REASON_COUNT = 5;

// The count of holds per reason, shared with the holds so that a hold released after its session
// has gone touches nothing.
class PauseState {
public:
    bool IsPaused() const;
    bool IsPausedBy(PauseReason reason) const { return counts_[Index(reason)] > 0; }

    // Told the reason whenever the last hold of a reason goes or the first one comes.
    std::function<void(PauseReason)> onChanged;

private:
    friend class PauseHold;
    static std::size_t Index(PauseReason reason) { return static_cast<std::size_t>(reason); }
    void Add(PauseReason reason);
    void Remove(PauseReason reason);

    std::array<int, PAUSE_REASON_COUNT> counts_{};
};

// One pause for one reason, held until it is released or destroyed. Move-only; an empty hold
// (default-constructed, moved from or released) holds nothing.
class [[nodiscard]] PauseHold {
public:
    PauseHold() = default;
    PauseHold(std::weak_ptr<PauseState> state, PauseReason reason);
    PauseHold(PauseHold&& other) noexcept;
    PauseHold& operator=(PauseHold&& other) noexcept;
    PauseHold(const PauseHold&) = delete;
    PauseHold& operator=(const PauseHold&) = delete;
    ~PauseHold() { Release(); }

    void Release();
    bool Holds() const { return !state_.expired(); }

private:
    std::weak_ptr<PauseState> state_;
    PauseReason reason_ = PauseReason::NoGame;
};

}  // namespace DravikGame
