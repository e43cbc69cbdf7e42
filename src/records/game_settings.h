#pragma once

#include <memory>
#include <string>

#include "records/enums.h"

namespace DravikModel {

// The names and the running score of the current series of games.
struct PlayersPair {
    static inline const std::string DEFAULT_PLAYER_ONE = "Игрок 1";
    static inline const std::string DEFAULT_PLAYER_TWO = "Игрок 2";

    std::string PlayerOneName;
    std::string PlayerTwoName;
    float PlayerOneScore = 0.0f;
    float PlayerTwoScore = 0.0f;

    PlayersPair() : PlayersPair(DEFAULT_PLAYER_ONE, DEFAULT_PLAYER_TWO) {}
    explicit PlayersPair(std::string two) : PlayersPair(DEFAULT_PLAYER_ONE, std::move(two)) {}
    PlayersPair(std::string one, std::string two)
        : PlayerOneName(std::move(one)), PlayerTwoName(std::move(two)) {}

    void SwapNames() { std::swap(PlayerOneName, PlayerTwoName); }
    std::string ToString() const;
};

// The settings of the game being played or about to be started.
struct CurrGameSettings {
    bool IsAI = true;
    // Against the computer: true when the computer moves first and the user second.
    bool IsWhite = true;
    DifficultyLevel DiffLevel = DifficultyLevel::EASY;
    std::shared_ptr<PlayersPair> Players = std::make_shared<PlayersPair>();
    float GoodStepMultiplier = 0.0f;

    // Shares the players pair; the multiplier is left at 0 until the difficulty is applied again.
    std::shared_ptr<CurrGameSettings> Clone() const;
    std::string ToString() const;
};

}  // namespace DravikModel
