// dravik-book: writes the opening book that the game is built with, and solves single positions.
//
//   dravik-book generate --ply P --out FILE [--threads N] [--table-bits B]
//   dravik-book solve --moves LIST [--no-book] [--table-bits B]
//
// `generate` solves every book position with P discs by search (the costly part: each thread has
// an engine of its own), then derives the shallower plies from them, and writes FILE, the source
// of the built-in book (src/core/solver/opening_book_data.cpp). Solved values are kept in
// FILE.partial as they come, so an interrupted run continues where it stopped.
// `solve` prints the exact value of the position after LIST (comma-separated columns 0 to 6) with
// the positions searched and the time taken; with --no-book it searches from scratch.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/solver/game_value.h"
#include "core/solver/opening_book.h"
#include "core/solver/perfect_engine.h"

namespace {

using DravikCore::Bitboard;
using DravikCore::OpeningBook;
using DravikCore::PerfectEngine;
namespace GameValue = DravikCore::GameValue;
using Clock = std::chrono::steady_clock;

constexpr int LITERAL_LINE = 96;  // characters of values per line of the written source

struct Options {
    std::unordered_map<std::string, std::string> values;

    bool Has(const std::string& name) const { return values.contains(name); }
    std::string Get(const std::string& name, const std::string& fallback) const {
        const auto it = values.find(name);
        return it == values.end() ? fallback : it->second;
    }
};

[[noreturn]] void Usage(const std::string& problem) {
    std::cerr << "dravik-book: " << problem << "\n"
              << "usage: dravik-book generate --ply P --out FILE [--threads N] [--table-bits B]\n"
              << "       dravik-book solve --moves LIST [--no-book] [--table-bits B]\n";
    std::exit(2);
}

Options ParseOptions(int argc, char** argv, std::initializer_list<std::string_view> flags) {
    Options options;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.starts_with("--")) Usage("unexpected argument '" + arg + "'");
        const std::string name = arg.substr(2);
        const bool flag = std::find(flags.begin(), flags.end(), name) != flags.end();
        if (flag) {
            options.values[name] = "";
        } else if (i + 1 < argc) {
            options.values[name] = argv[++i];
        } else {
            Usage("option " + arg + " needs a value");
        }
    }
    return options;
}

int Number(const Options& options, const std::string& name, int fallback, int min, int max) {
    const std::string text = options.Get(name, std::to_string(fallback));
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        Usage("--" + name + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Values already solved by an earlier run: one "index value" line each.
std::unordered_map<std::size_t, int> ReadPartial(const std::string& path) {
    std::unordered_map<std::size_t, int> solved;
    std::ifstream in(path);
    std::size_t index = 0;
    int value = 0;
    while (in >> index >> value)
        solved[index] = value;
    return solved;
}

// Solves the positions with `ply` discs, several threads at once, each taking neighbouring
// positions (which share much of their search) in runs.
// Returns the seconds the threads spent solving, by the wall clock.
double SolveDeepest(const std::vector<Bitboard>& positions, int ply, int threads, int tableBits,
                    const std::string& partialPath, std::vector<int>& values) {
    std::vector<std::size_t> todo;
    const auto solved = ReadPartial(partialPath);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].Moves() != ply) continue;
        if (const auto it = solved.find(i); it != solved.end()) {
            values[i] = it->second;
        } else {
            todo.push_back(i);
        }
    }
    std::cerr << "dravik-book: " << todo.size() << " positions with " << ply << " discs to solve ("
              << solved.size() << " solved before)\n";
    std::ofstream partial(partialPath, std::ios::app);
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    double solving = 0.0;
    const auto start = Clock::now();
    constexpr std::size_t RUN = 16;
    const auto work = [&] {
        PerfectEngine engine(tableBits, nullptr);
        while (true) {
            const std::size_t first = next.fetch_add(RUN);
            if (first >= todo.size()) return;
            for (std::size_t k = first; k < std::min(first + RUN, todo.size()); ++k) {
                const std::size_t index = todo[k];
                const auto solveStart = Clock::now();
                const int value = *engine.Solve(positions[index]);
                const double seconds = Seconds(solveStart);
                const std::lock_guard lock(mutex);
                solving += seconds;
                values[index] = value;
                partial << index << ' ' << value << '\n' << std::flush;
                if (++done % 200 == 0 || done == todo.size()) {
                    std::cerr << "dravik-book: " << done << "/" << todo.size() << " after " << Seconds(start)
                              << " s\n";
                }
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    for (auto& thread : pool)
        thread.join();
    return solving;
}

// The shallower positions' values from their moves' values, deepest first.
void DeriveShallower(const std::vector<Bitboard>& positions, int ply, std::vector<int>& values) {
    std::unordered_map<std::uint64_t, int> known;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (positions[i].Moves() == ply) known[positions[i].CanonicalKey()] = values[i];
    for (int moves = ply - 1; moves >= 0; --moves) {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const Bitboard& board = positions[i];
            if (board.Moves() != moves) continue;
            int best = -GameValue::LATEST_DISC;
            for (int col = 0; col < Bitboard::WIDTH; ++col) {
                if (!board.CanPlay(col)) continue;
                Bitboard child = board;
                child.Play(col);
                // A book position's side to move cannot win at once; the child's side may.
                const int childValue =
                    child.CanWinNow() ? GameValue::WinNow(child.Moves()) : known.at(child.CanonicalKey());
                best = std::max(best, -childValue);
            }
            values[i] = best;
            known[board.CanonicalKey()] = best;
        }
    }
}

void WriteSource(const std::string& path, int ply, const std::string& text, std::size_t count) {
    std::ofstream out(path);
    out << "// Written by dravik-book (tools/opening_book); do not edit. Regenerate with\n"
        << "//   dravik-book generate --ply " << ply << " --out src/core/solver/opening_book_data.cpp\n"
        << "// The exact values of the " << count << " positions with at most " << ply
        << " discs (a position and its mirror\n"
        << "// image counted once, and none whose side to move can complete four at once), one\n"
        << "// character each, in the order of the positions' keys.\n"
        << "#include \"core/solver/opening_book_data.h\"\n\n"
        << "namespace DravikCore {\n\n"
        << "const int OPENING_BOOK_PLY = " << ply << ";\n\n"
        << "std::string_view OpeningBookValues() {\n"
        << "    return\n";
    for (std::size_t i = 0; i < text.size(); i += LITERAL_LINE)
        out << "        \"" << text.substr(i, LITERAL_LINE) << "\"\n";
    out << "        \"\";\n}\n\n}  // namespace DravikCore\n";
}

int Generate(const Options& options) {
    if (!options.Has("ply") || !options.Has("out")) Usage("generate needs --ply and --out");
    const int ply = Number(options, "ply", 0, 0, 12);
    const int threads = Number(options, "threads", static_cast<int>(std::thread::hardware_concurrency()), 1, 256);
    const int tableBits = Number(options, "table-bits", 24, 18, 30);
    const std::string out = options.Get("out", "");
    const auto start = Clock::now();
    const std::vector<Bitboard> positions = OpeningBook::Positions(ply);
    std::vector<int> values(positions.size(), 0);
    const double solving = SolveDeepest(positions, ply, threads, tableBits, out + ".partial", values);
    DeriveShallower(positions, ply, values);
    const std::string text = OpeningBook::Encode(values);
    // The book must read back and answer for every position it was made from.
    const OpeningBook book(ply, text);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (book.Value(positions[i]) != values[i]) {
            std::cerr << "dravik-book: the written book does not read back\n";
            return 1;
        }
    }
    WriteSource(out, ply, text, positions.size());
    std::cerr << "dravik-book: wrote " << positions.size() << " values to " << out << " in " << Seconds(start)
              << " s (the threads solved for " << solving << " s); the empty board's value is " << values.front()
              << "\n";
    return 0;
}

int Solve(const Options& options) {
    if (!options.Has("moves")) Usage("solve needs --moves");
    std::vector<int> columns;
    const std::string list = options.Get("moves", "");
    for (std::size_t start = 0; start < list.size();) {
        const auto comma = std::min(list.find(',', start), list.size());
        columns.push_back(list[start] - '0');
        if (comma - start != 1 || columns.back() < 0 || columns.back() > 6) Usage("bad column in --moves");
        start = comma + 1;
    }
    const auto board = Bitboard::FromColumns(columns);
    if (!board || board->LastMoverWon() || board->Moves() == Bitboard::CELLS) Usage("--moves must leave a game running");
    PerfectEngine solver(Number(options, "table-bits", 24, 18, 30),
                         options.Has("no-book") ? nullptr : &OpeningBook::Builtin());
    const auto start = Clock::now();
    const int value = *solver.Solve(*board);
    const double seconds = Seconds(start);
    const auto outcome = GameValue::OutcomeOf(value, board->Moves());
    std::cout << "{\"value\":" << value << ",\"winner\":" << static_cast<int>(outcome.winner)
              << ",\"disc\":" << outcome.disc << ",\"nodes\":" << solver.Nodes() << ",\"seconds\":" << seconds
              << ",\"nodesPerSecond\":" << static_cast<long long>(static_cast<double>(solver.Nodes()) / seconds)
              << "}\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) Usage("no command given");
    const std::string command = argv[1];
    if (command == "generate") return Generate(ParseOptions(argc, argv, {}));
    if (command == "solve") return Solve(ParseOptions(argc, argv, {"no-book"}));
    Usage("unknown command '" + command + "'");
}
