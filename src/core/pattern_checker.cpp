/*
 * Expands the chosen pre-patterns into concrete patterns for both players and matches lines
 * against them. InitPatterns drives the build: a PrePattern function fills the shared pre-pattern
 * lists, then InitAllPatterns derives each player's lists and their packed copies. The queries
 * index these tables with val - 1, so val must be 1 or 2 and InitPatterns must have run first.
 */
#include "core/pattern_checker.h"

#include <algorithm>
#include <numeric>

#include "engine/base/log.h"

namespace DravikCore {

// Values are compared as they stand, so a 0 in a pattern needs an empty cell and its TARGET_MARK
// must fall on the line's mark.
bool PatternChecker::LinePattern::CompareArr(std::span<const std::int32_t> a,
                                             std::span<const std::int32_t> b) {
    if (b.size() > a.size()) return false;
    for (std::size_t i = 0; i + b.size() <= a.size(); ++i)
        if (std::equal(b.begin(), b.end(), a.begin() + static_cast<std::ptrdiff_t>(i))) return true;
    return false;
}

std::string PatternChecker::LinePattern::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < PatLine.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(PatLine[i]);
    }
    return text + "\n s=" + std::to_string(size_) + " w=" + std::to_string(Weight);
}

void PatternChecker::InitPatterns(std::int32_t ID) {
    // InitAllPatterns appends to these lists, so without the reset a second game would count the
    // previous patterns as well.
    allLinePatterns = {};
    allWinLinePatterns = {};
    constexpr std::array<void (*)(), 7> kSets = {PrePattern1, PrePattern2, PrePattern3, PrePattern4,
                                                 PrePattern5, PrePattern6, PrePattern7};
    if (ID >= 1 && ID <= static_cast<std::int32_t>(kSets.size())) {
        kSets[ID - 1]();
    } else {
        Engine::Log::Warning("Unknown pattern ID. Initialized pattern #1");
        PrePattern1();
    }
    InitAllPatterns(1);
    InitAllPatterns(2);
}

// Overlapping patterns all count, but each adds its weight once. With set 1, the line {1, 1, 9, 1}
// scores 999999 as a win pattern and 999999 as a line pattern, 1999998 in total for player 1.
std::int32_t PatternChecker::CalcWeightSum(std::span<const std::int32_t> lineToCompare, std::int32_t val) {
    const auto matchedWeight = [&](std::int32_t sum, const LinePattern& p) {
        return p.ComparePattern(lineToCompare) ? sum + p.Weight : sum;
    };
    const auto& wins = allWinLinePatterns[val - 1];
    const auto& lines = allLinePatterns[val - 1];
    return std::accumulate(lines.begin(), lines.end(),
                           std::accumulate(wins.begin(), wins.end(), 0, matchedWeight), matchedWeight);
}

bool PatternChecker::CheckForWin(std::span<const std::int32_t> lineToCompare, std::int32_t val) {
    const auto& wins = allWinLinePatterns[val - 1];
    return std::any_of(wins.begin(), wins.end(),
                       [&](const LinePattern& p) { return p.ComparePattern(lineToCompare); });
}

// These patterns carry no TARGET_MARK, so the examined cell cannot be one of the four.
bool PatternChecker::CheckForDraw(std::span<const std::int32_t> lineToCompare, std::int32_t val) {
    return checkDrawLinePatterns[val - 1].ComparePattern(lineToCompare);
}

// Makes one pattern per own disc, each with a different disc replaced by the mark: {0, 1, 1, 0}
// for player 2 gives {0, 9, 2, 0} and {0, 2, 9, 0}, both with the full weight.
std::vector<PatternChecker::LinePattern> PatternChecker::GeneratePatternGroup(const LinePattern& prePattern,
                                                                              std::int32_t val) {
    std::vector<LinePattern> group;
    const auto& pre = prePattern.PatLine;
    for (std::size_t i = 0; i < pre.size(); ++i) {
        if (pre[i] != 1) continue;
        std::vector<std::int32_t> line(pre.size());
        std::transform(pre.begin(), pre.end(), line.begin(), [val](std::int32_t v) { return v ? val : 0; });
        line[i] = TARGET_MARK;
        group.emplace_back(std::move(line), prePattern.Weight, prePattern.Size());
    }
    return group;
}

void PatternChecker::InitAllPatterns(std::int32_t val) {
    auto& lines = allLinePatterns[val - 1];
    auto& wins = allWinLinePatterns[val - 1];
    for (const auto& pre : linePrePatterns)
        for (auto& p : GeneratePatternGroup(pre, val))
            lines.push_back(std::move(p));
    for (const auto& pre : winLinePrePatterns)
        for (auto& p : GeneratePatternGroup(pre, val))
            wins.push_back(std::move(p));

    // The packed tables are cleared here because Add merges equal patterns; adding to old entries
    // would raise their weights with each build. Wins go into both tables, so that the packed sum
    // equals CalcWeightSum.
    auto& scores = packedScores[val - 1];
    auto& winTable = packedWins[val - 1];
    scores.Clear();
    winTable.Clear();
    for (const auto& p : wins) {
        scores.Add(p.PatLine, p.Weight);
        winTable.Add(p.PatLine, p.Weight);
    }
    for (const auto& p : lines)
        scores.Add(p.PatLine, p.Weight);
}

// Replaces the win list with four in a row alone, whichever set is chosen.
void PatternChecker::BasePrePattern(std::int32_t winWeight) {
    winLinePrePatterns = {LinePattern({1, 1, 1, 1}, winWeight, 4)};
}

void PatternChecker::SetPrePatterns(std::vector<LinePattern> prePatterns, std::int32_t winWeight) {
    linePrePatterns = std::move(prePatterns);
    BasePrePattern(winWeight);
}

}  // namespace DravikCore
