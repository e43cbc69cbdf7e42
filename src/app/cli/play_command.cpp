// dravik-cli play: a game against the computer in the terminal.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_command.h"
#include "app/cli/cli_options.h"
#include "app/cli/levels.h"
#include "app/cli/terminal_board.h"
#include "core/dravik_logic.h"
#include "core/solver/bitboard.h"
#include "core/solver/grandmaster.h"
#include "engine/base/time.h"

namespace DravikCli {
namespace {

using DravikCore::CellType;
using DravikCore::DravikLogic;
using DravikCore::EndGameStatus;

// Strips the carriage return of Windows line endings as well as blanks. For "  4 \r" both searches
// give index 2, so 2 - 2 + 1 = 1 character is kept.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    // A blank line has to leave here, since substr would throw on npos.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A screen column 1..7, or none.
std::optional<int> ScreenColumnOf(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "4x" stops before the x and is refused, as are 0 and 8 by
    // the range test below.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > DravikCore::AiConstants::FIELD_SIZE_Y) return std::nullopt;
    return value;
}

// One game from greeting to result. The rules engine owns the board and the turn order; this class
// asks it whose turn it is, passes on moves and draws. The end of the game arrives through a
// listener, which fills in the result and the winning cells for the last drawing.
class TerminalGame {
public:
    // `echo` writes each line read back to the output, for input that does not show itself (a pipe).
    TerminalGame(DravikModel::DifficultyLevel level, bool userSecond, std::istream& in, std::ostream& out,
                 bool colour, bool echo)
        : level_(level),
          user_(userSecond ? CellType::PLAYER_2 : CellType::PLAYER_1),
          in_(in),
          out_(out),
          echo_(echo) {
        marks_.colour = colour;
        // The listener keeps `this`, so a game must stay where it was built and not be copied or
        // moved. It runs inside the move that ends the game, before Run tests for the end. Only
        // the two ends of the winning line are used, and CellsBetween supplies the cells to mark.
        logic_.OnEndGame.AddListener([this](EndGameStatus status, const auto& line, bool) {
            result_ = status;
            if (line && !line->empty())
                marks_.winningFour = CellsBetween({line->front().Row, line->front().Column},
                                                  {line->back().Row, line->back().Column});
        });
        DravikModel::CurrGameSettings settings;
        // Has to agree with user_, which is PLAYER_2 in the same case; Run compares that with the
        // engine's side to move.
        settings.IsWhite = userSecond;
        settings.DiffLevel = level;
        settings.GoodStepMultiplier = LevelMultiplier(level);
        logic_.Init(settings);
        out_ << "Four in a row against the computer (" << LevelTitle(level) << "). You play "
             << DiscSymbol(user_) << (userSecond ? " and move second.\n" : " and move first.\n");
    }

    // The side to move is asked afresh on each pass, so a hint, a full column or a typing mistake
    // simply brings the prompt back. Quitting and finishing both return 0.
    int Run() {
        while (!logic_.IsGameEnded()) {
            if (logic_.SideToMove() != user_) {
                ComputerMove();
            } else if (!UserTurn()) {
                return 0;
            }
        }
        out_ << DrawBoard(logic_.GameField(), marks_) << ResultText() << "\n";
        return 0;
    }

private:
    void ComputerMove() {
        // The computer's randomness follows the play time, as in the game.
        Engine::Time::time = std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count();
        // Only the grandmaster takes its move from the perfect-play engine; the other levels use
        // the rules engine with the multiplier set in the constructor.
        const auto move = level_ == DravikModel::DifficultyLevel::GRANDMASTER ? GrandmasterMove()
                                                                              : logic_.MoveAI(logic_.StepsCount());
        marks_.lastMove = Cell{move.r, move.c};
        out_ << "The computer plays column " << ScreenColumn(move.c) << ".\n";
    }

    // The grandmaster's choice, by the perfect-play engine within its time per move, on the rules
    // engine's board.
    DravikModel::Coord GrandmasterMove() {
        // The columns are collected again from the history each turn, so the solver's board also
        // follows moves that were taken back.
        std::vector<int> columns;
        for (const DravikModel::Coord& played : logic_.GetGameHistorySave()->AllMoves)
            columns.push_back(played.c);
        const auto board = DravikCore::Bitboard::FromColumns(columns);
        if (board)
            if (const auto move = logic_.MoveAIAt(logic_.StepsCount(), grandmaster_.ChooseColumn(*board))) return *move;
        // Taken when the history gives no board or the rules engine does not accept the chosen
        // column, so the turn still goes through the rules engine.
        return logic_.MoveAI(logic_.StepsCount());
    }

    // False when the player quits or the input ends.
    bool UserTurn() {
        out_ << DrawBoard(logic_.GameField(), marks_)
             << "Your move (1-7, h hint, u take back, q quit): " << std::flush;
        std::string line;
        // The end of piped input counts as quitting; without this test the loop would prompt
        // forever.
        if (!std::getline(in_, line)) {
            out_ << "\nInput ended; the game is left unfinished.\n";
            return false;
        }
        const std::string input = Trimmed(line);
        if (echo_) out_ << input << "\n";
        if (input == "q" || input == "quit") {
            out_ << "Game abandoned.\n";
            return false;
        }
        if (input == "h" || input == "hint") {
            ShowHint();
        } else if (input == "u" || input == "undo") {
            TakeBack();
        } else if (const auto screen = ScreenColumnOf(input)) {
            // Screen columns count 1 to 7 from the left and engine columns 0 to 6 from the right,
            // so screen column 1 is engine column 6. Both conversions must be kept at this border.
            const int row = logic_.MoveUser(EngineColumn(*screen));
            // -1 is reported as a full column and leaves the last-move mark as it was.
            if (row == -1)
                out_ << "Column " << *screen << " is full.\n";
            else
                marks_.lastMove = Cell{row, EngineColumn(*screen)};
        } else {
            out_ << "Type a column from 1 to 7, h for a hint, u to take back or q to quit.\n";
        }
        return true;
    }

    void ShowHint() {
        // The hints are those the engine already holds; nothing is computed here, so the list may
        // be empty.
        const auto& hints = logic_.GetHintMoves();
        if (hints.empty()) {
            out_ << "No hint yet: hints come with the computer's moves.\n";
            return;
        }
        out_ << "Hint: column";
        // Three hints 4, 3 and 5 read "column 4, 3 or 5", two read "column 4 or 5".
        for (std::size_t i = 0; i < hints.size(); ++i)
            out_ << (i == 0 ? " " : i + 1 == hints.size() ? " or " : ", ") << ScreenColumn(hints[i].c);
        out_ << ".\n";
    }

    void TakeBack() {
        // An empty result means nothing was undone, so the marks stay untouched.
        const auto cancelled = logic_.RevertMove();
        if (!cancelled) {
            out_ << "Nothing to take back yet.\n";
            return;
        }
        // The marked disc was the computer's reply, which has just left the board.
        marks_.lastMove.reset();
        out_ << "Took back your move in column " << ScreenColumn(cancelled->c)
             << " and the computer's reply.\n";
    }

    std::string ResultText() const {
        // The result is compared with the user's side below, so the wording is right whoever moved
        // first.
        if (!result_ || *result_ == EndGameStatus::DRAW) return "Draw: the board is full.";
        const CellType winner =
            *result_ == EndGameStatus::PLAYER_1_WON ? CellType::PLAYER_1 : CellType::PLAYER_2;
        return winner == user_ ? "You win!" : "The computer wins.";
    }

    DravikLogic logic_;
    DravikModel::DifficultyLevel level_;
    // One object serves the whole game instead of being built for each move.
    DravikCore::Grandmaster grandmaster_;
    CellType user_;
    std::optional<EndGameStatus> result_;
    std::istream& in_;
    std::ostream& out_;
    bool echo_;
    BoardMarks marks_;
    // Set when the game is built, so the play time counts from the greeting.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

int PlayCommand(const std::vector<std::string>& args) {
    const CliOptions options(args, {{"level", true}, {"second", false}});
    const auto level = ParseLevel(options.ValueOr("level", "easy"), "--level");
    // Colour depends on the output being a terminal and echo on the input, tested apart because
    // either can be redirected alone.
    const bool colour = UseColour(isatty(STDOUT_FILENO) == 1, std::getenv("NO_COLOR"));
    // The game is built in place and lives until Run returns, as its listener needs.
    return TerminalGame(level, options.Has("second"), std::cin, std::cout, colour, isatty(STDIN_FILENO) != 1)
        .Run();
}

}  // namespace DravikCli
