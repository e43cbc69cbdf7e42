#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/packed_patterns.h"

namespace DravikCore {

// The vocabulary of the computer opponent: weighted line patterns generated from short
// pre-patterns, and the matcher that scores a line against them. The same tables decide a win.
// The tables are process-wide and are rebuilt wholesale by InitPatterns at the start of a game.
class PatternChecker {
public:
    // Marks the examined cell in a line and in a generated pattern.
    static constexpr std::int32_t TARGET_MARK = 9;

    struct LinePattern {
        LinePattern(std::vector<std::int32_t> patLine, std::int32_t weight, std::int32_t size)
            : Weight(weight), PatLine(std::move(patLine)), size_(size) {}

        std::int32_t Size() const { return size_; }

        // True when b occurs in a as a contiguous run of equal values; an empty b occurs anywhere.
        static bool CompareArr(std::span<const std::int32_t> a, std::span<const std::int32_t> b);
        bool ComparePattern(std::span<const std::int32_t> lineToCompare) const {
            return CompareArr(lineToCompare, PatLine);
        }
        std::string ToString() const;

        std::int32_t Weight;
        // Pre-pattern: 0 empty, 1 own disc. Generated: 0, the player value and one TARGET_MARK.
        std::vector<std::int32_t> PatLine;

    private:
        std::int32_t size_;
    };

    // Builds the tables for pre-pattern set `ID` (1..7); any other ID falls back to set 1.
    static void InitPatterns(std::int32_t ID);

    // The summed weight of every win pattern and every line pattern of player `val` (1 or 2)
    // that occurs in the line.
    static std::int32_t CalcWeightSum(std::span<const std::int32_t> lineToCompare, std::int32_t val);
    // The line holds a win pattern of `val`: its examined cell completes four in a row.
    static bool CheckForWin(std::span<const std::int32_t> lineToCompare, std::int32_t val);
    // The line holds four consecutive raw values `val`.
    static bool CheckForDraw(std::span<const std::int32_t> lineToCompare, std::int32_t val);

    // The same two questions for a line in compact form, as the hot paths of the rules engine ask
    // them; the answers equal CalcWeightSum and CheckForWin of the line's values.
    static std::int32_t PackedWeightSum(const PackedLine& line, std::int32_t val) {
        return packedScores[val - 1].WeightSum(line);
    }
    static bool PackedWin(const PackedLine& line, std::int32_t val) {
        return packedWins[val - 1].AnyMatch(line);
    }

    // The table builders.
    static std::vector<LinePattern> GeneratePatternGroup(const LinePattern& prePattern, std::int32_t val);
    static void InitAllPatterns(std::int32_t val);
    static void BasePrePattern(std::int32_t winWeight);
    static void PrePattern1();
    static void PrePattern2();
    static void PrePattern3();
    static void PrePattern4();
    static void PrePattern5();
    static void PrePattern6();
    static void PrePattern7();

    static const std::vector<LinePattern>& WinLinePrePatterns() { return winLinePrePatterns; }
    // Index 0 holds the patterns of player value 1, index 1 those of value 2.
    static const std::vector<LinePattern>& AllLinePatterns(int index) { return allLinePatterns[index]; }
    static const std::vector<LinePattern>& AllWinLinePatterns(int index) { return allWinLinePatterns[index]; }

private:
    static void SetPrePatterns(std::vector<LinePattern> prePatterns, std::int32_t winWeight);

    static inline std::vector<LinePattern> linePrePatterns;
    static inline std::array<std::vector<LinePattern>, 2> allLinePatterns;
    static inline std::vector<LinePattern> winLinePrePatterns;
    static inline std::array<std::vector<LinePattern>, 2> allWinLinePatterns;
    static inline const std::array<LinePattern, 2> checkDrawLinePatterns = {LinePattern({1, 1, 1, 1}, 0, 4),
                                                                            LinePattern({2, 2, 2, 2}, 0, 4)};

    // Compact copies of the generated tables: scores (win and line patterns together) and wins.
    static inline std::array<PackedPatternTable, 2> packedScores;
    static inline std::array<PackedPatternTable, 2> packedWins;
};

}  // namespace DravikCore
