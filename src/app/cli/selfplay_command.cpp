// dravik-cli selfplay: the computer against itself, one JSON line per game and a summary.
#include <array>
#include <cstdint>
#include <iostream>
#include <limits>
#include <memory>

#include "app/cli/cli_command.h"
#include "app/cli/cli_options.h"
#include "app/cli/levels.h"
#include "core/dravik_logic.h"
#include "core/solver/grandmaster.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "model/json/json.h"

namespace DravikCli {
namespace {

using DravikCore::DravikLogic;
using DravikCore::EndGameStatus;
using DravikModel::Json;

// One side of the games: it makes its moves and hears of the other side's.
class Player {
public:
    virtual ~Player() = default;
    virtual void NewGame() = 0;
    // This side's column; `step` moves have been made in the game.
    virtual int Move(int step) = 0;
    virtual void OpponentMoved(int col) = 0;
};

// One of the game's four levels: a rules engine of its own, to which the other side's moves
// come as the opponent's, as they would in a game against a person.
class LevelPlayer final : public Player {
public:
    explicit LevelPlayer(DravikModel::DifficultyLevel level) {
        settings_.GoodStepMultiplier = LevelMultiplier(level);
    }
    void NewGame() override { logic_.Init(settings_); }
    int Move(int step) override { return logic_.MoveAI(step).c; }
    void OpponentMoved(int col) override { logic_.MoveUser(col); }

private:
    DravikModel::CurrGameSettings settings_;
    DravikLogic logic_;
};

// The perfect-play engine. The Grandmaster searches the same number of positions per move on
// every machine here, so that a seed plays the same games; its memory lasts from game to game.
class EngineMover final : public Player {
public:
    explicit EngineMover(EnginePlayer kind) : chooser_(Options(kind)) {}
    void NewGame() override { board_ = {}; }
    int Move(int) override {
        const int col = chooser_.ChooseColumn(board_);
        board_.Play(col);
        return col;
    }
    void OpponentMoved(int col) override { board_.Play(col); }

private:
    static DravikCore::GrandmasterOptions Options(EnginePlayer kind) {
        DravikCore::GrandmasterOptions options;
        options.timeBudget = {};
        if (kind == EnginePlayer::PERFECT) {
            options.nodeBudget = DravikCore::SearchBudget::UNLIMITED;
            options.log2TableSlots = 24;
        }
        return options;
    }

    DravikCore::Grandmaster chooser_;
    DravikCore::Bitboard board_;
};

std::unique_ptr<Player> MakePlayer(const ComputerKind& kind) {
    if (const auto* level = std::get_if<DravikModel::DifficultyLevel>(&kind))
        return std::make_unique<LevelPlayer>(*level);
    return std::make_unique<EngineMover>(std::get<EnginePlayer>(kind));
}

// The pauses before the computer's moves (half a second to a second and a half, as the game
// waits), drawn from a generator of their own: the levels re-seed the process-wide generator from
// the clock before each decision, and pauses drawn from it would repeat whatever the seed.
class PauseClock {
public:
    explicit PauseClock(int seed) : state_(static_cast<std::uint32_t>(seed)) {}

    float NextPause() {
        // SplitMix64: fully specified, so a seed plays the same games on every build.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return 0.5f + static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    }

private:
    std::uint64_t state_;
};

struct GameResult {
    std::vector<int> columns;
    EndGameStatus status = EndGameStatus::DRAW;
};

GameResult PlayGame(const std::array<std::unique_ptr<Player>, 2>& sides, PauseClock& clock) {
    // A rules engine of its own keeps the score.
    DravikLogic referee;
    GameResult result;
    referee.OnEndGame.AddListener([&](EndGameStatus status, const auto&, bool) { result.status = status; });
    referee.Init({});
    for (const auto& side : sides)
        side->NewGame();
    for (int step = 0; !referee.IsGameEnded(); ++step) {
        Engine::Time::Advance(clock.NextPause());
        const int col = sides[step % 2]->Move(step);
        sides[1 - step % 2]->OpponentMoved(col);
        referee.MoveUser(col);
        result.columns.push_back(col);
    }
    return result;
}

}  // namespace

int SelfplayCommand(const std::vector<std::string>& args) {
    const CliOptions options(args, {{"levels", true}, {"games", true}, {"seed", true}});
    const auto levels = SplitList(options.Required("levels"));
    if (levels.size() != 2) {
        throw UsageError("--levels needs two levels separated by a comma, not '" +
                         options.Required("levels") + "'");
    }
    const std::array<ComputerKind, 2> kinds = {ParseComputer(levels[0], "--levels"),
                                               ParseComputer(levels[1], "--levels")};
    const int games = ParseInt(options.Required("games"), "--games", 1, 1000000);
    const int seed = ParseInt(options.ValueOr("seed", "0"), "--seed", std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());

    Engine::Time::Reset();
    Engine::Random::InitState(seed);
    PauseClock clock(seed);
    const std::array<std::unique_ptr<Player>, 2> sides = {MakePlayer(kinds[0]), MakePlayer(kinds[1])};
    std::array<int, 3> outcomes{};  // indexed by EndGameStatus
    for (int game = 0; game < games; ++game) {
        const GameResult result = PlayGame(sides, clock);
        ++outcomes[static_cast<std::size_t>(result.status)];
        std::cout << DravikModel::DumpJson(Json::object(
                         {{"moves", result.columns}, {"status", static_cast<int>(result.status)}}))
                  << std::endl;
    }
    std::cout << DravikModel::DumpJson(Json::object(
                     {{"firstWins", outcomes[0]}, {"secondWins", outcomes[1]}, {"draws", outcomes[2]}}))
              << "\n";
    return 0;
}

}  // namespace DravikCli
