/*
 * Holds the tool's commands as one table, each row pairing a name, a one-line summary, the full
 * help text and the function to run. The entry point walks the table both to list the commands and
 * to find the row whose name matches the leading arguments, then either prints that row's help or
 * calls its function with the remaining arguments. The help is plain text with no tie to the
 * option parsing inside the commands, so a changed option, range or default has to be edited in
 * both places.
 */
#include "app/cli/cli_command.h"

namespace DravikCli {

// To add a command: write `int NameCommand(const std::vector<std::string>& args)` in its own
// source file, declare it in cli_command.h, add its row here and its file to CMakeLists.txt.
const std::vector<CliCommand>& CliCommands() {
    // Built on the first call and shared by later ones. Row order counts twice: it is the order of
    // the command list, and the first matching row wins. A row named "data" placed before "data
    // show" would take "dravik-cli data show" and receive "show" as an argument. A space in a name
    // means that many separate arguments. Fields are filled by position, and adjacent literals
    // join into one string, so each help line needs its own "\n".
    static const std::vector<CliCommand> commands = {
        {"play", "play the computer in the terminal",
         "usage: dravik-cli play [--level easy|medium|hard|master|grandmaster] [--second]\n"
         "\n"
         "Play the computer on a 7 x 6 board. Type a column number (1 to 7 from the left) to drop\n"
         "a disc, h for a hint, u to take back your last move and the computer's reply, q to quit.\n"
         "\n"
         "  --level L   the computer's level (default easy)\n"
         "  --second    let the computer move first\n",
         PlayCommand},
        {"eval", "score a position as the computer sees it",
         "usage: dravik-cli eval --moves LIST [--multiplier M]\n"
         "\n"
         "Plays LIST, comma-separated engine columns (0 to 6, column 0 is the rightmost on screen),\n"
         "alternately from the empty board and prints one JSON object: the side to move, the end of\n"
         "the game if it has ended, and otherwise the scored candidate cells and the computer's\n"
         "choice sets.\n"
         "\n"
         "  --moves LIST     the moves, for example 3,3,2 (an empty LIST is the empty board)\n"
         "  --multiplier M   the level's choice multiplier, 0 to 1 (default 1)\n",
         EvalCommand},
        {"analyze", "the exact value of every move of a position",
         "usage: dravik-cli analyze --moves LIST\n"
         "\n"
         "Plays LIST, comma-separated engine columns (0 to 6, column 0 is the rightmost on screen),\n"
         "alternately from the empty board and prints one JSON object: the side to move, the end of\n"
         "the game if it has ended, and otherwise the position's value with perfect play and the\n"
         "value of each column that can be played, and the best columns. A value is for the side\n"
         "to move: 22 - k when it wins with its k-th disc, the negative when the opponent does, 0 for\n"
         "a draw; winner and disc say the same (winner 1 is black, 2 white, 0 none). The opening\n"
         "book answers the first plies at once; deeper positions take the engine up to a few minutes.\n"
         "\n"
         "  --moves LIST   the moves, for example 3,3,2 (an empty LIST is the empty board)\n",
         AnalyzeCommand},
        {"selfplay", "let the computer play itself",
         "usage: dravik-cli selfplay --levels L1,L2 --games N [--seed S]\n"
         "\n"
         "Plays N games of the computer at level L1 (moving first) against level L2 and prints one\n"
         "JSON line per game, then a summary line. grandmaster is the perfect-play engine within\n"
         "the fifth level's budget per move (counted in positions, so that a seed repeats its\n"
         "games), perfect the engine without a budget.\n"
         "\n"
         "  --levels L1,L2   two of easy, medium, hard, master, grandmaster, perfect\n"
         "  --games N        the number of games, at least 1\n"
         "  --seed S         the random seed (default 0); the same seed plays the same games\n",
         SelfplayCommand},
        {"data show", "print what the player's save files hold",
         "usage: dravik-cli data show [--data-dir DIR]\n"
         "\n"
         "Loads the data folder as the game does at start, without changing anything, and prints one\n"
         "JSON object with the save, stats, history and currGame records as they are held after\n"
         "loading (null where a record is absent), and the problems: the files that could not be\n"
         "read, were rejected or lost some saved games, with the reason. Ends with 1 when there are\n"
         "problems.\n"
         "\n"
         "  --data-dir DIR   the data folder (default: the game's own)\n",
         DataShowCliCommand},
    };
    // Callers get a reference to the one table, so views of its names and texts stay valid while
    // the commands run.
    return commands;
}

}  // namespace DravikCli
