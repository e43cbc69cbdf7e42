// Time to paint the game's pictures at the reference size (1080 x 1920 canvas, one pixel a unit):
// what a phone-sized window asks for at start-up.
#include <benchmark/benchmark.h>

#include "engine/media/art/board_art.h"
#include "engine/media/art/disc_art.h"
#include "engine/media/art/icon_art.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/media/art/scene_art.h"

using namespace Engine::Art;

namespace {

// Times the painting functions singly and as two groups: the pictures of a first frame and the
// remaining ones. The board layout is computed once, on the first call, and then shared by both
// groups, so later iterations pay for painting alone. BM_Everything runs the first group and then
// the second, so its time less that of BM_FirstFrame is roughly the cost of the second. Results go
// through DoNotOptimize, which stops the compiler from dropping pictures that nobody looks at.
const BoardLayout& Layout() {
    static const BoardLayout layout = LayoutBoard(1000, 940, 1);
    return layout;
}

void PaintFirstFrame() {
    // What the game screen shows before any move: background, board, two discs (players and
    // pointer), the tool bar, player panels with the turn ring, the action buttons and badges.
    benchmark::DoNotOptimize(PaintBackground(270, 480));
    benchmark::DoNotOptimize(PaintBoard(Layout()));
    // The size follows from the board's holes, so a change to the layout's numbers also changes
    // what the discs cost here.
    const int disc = DiscSizeForHole(Layout().holeRadius);
    benchmark::DoNotOptimize(PaintDisc(DiscColor::BLACK, disc));
    benchmark::DoNotOptimize(PaintDisc(DiscColor::GREY, disc));
    for (Icon icon :
         {Icon::Menu, Icon::Pause, Icon::Settings, Icon::Store, Icon::Leaderboard, Icon::Hint, Icon::Cancel})
        benchmark::DoNotOptimize(PaintIcon(icon, 64));
    benchmark::DoNotOptimize(PaintRoundButton(PanelStyle::SecondaryButton, 130));
    benchmark::DoNotOptimize(PaintRoundButton(PanelStyle::SecondaryButton, 180));
    benchmark::DoNotOptimize(PanelNineSlice(PanelStyle::Panel, 1));
    benchmark::DoNotOptimize(PaintTurnRing(170));
    benchmark::DoNotOptimize(PaintBadge(64));
}

void PaintTheRest() {
    const int disc = DiscSizeForHole(Layout().holeRadius);
    // Colours 0 and 1 are left out because the first frame paints two discs; this fits only while
    // BLACK and GREY hold those values.
    for (int i = 2; i < kDiscColorCount; ++i)
        benchmark::DoNotOptimize(PaintDisc(static_cast<DiscColor>(i), disc));
    // The cast needs icon values that run from 0 without gaps. Icons of the first frame are
    // painted again, at 96 instead of 64.
    for (int i = 0; i < kIconCount; ++i)
        benchmark::DoNotOptimize(PaintIcon(static_cast<Icon>(i), 96));
    // The cast drops any fraction of the pitch, while the radius ratio below uses the pitch as it
    // is.
    const int cell = static_cast<int>(Layout().pitchX);
    benchmark::DoNotOptimize(PaintCellHighlight(cell, Layout().holeRadius / Layout().pitchX));
    benchmark::DoNotOptimize(PaintHintHighlight(cell, Layout().holeRadius / Layout().pitchX));
    benchmark::DoNotOptimize(PaintWinLine(44));
    for (PanelStyle style : {PanelStyle::Popup, PanelStyle::PrimaryButton, PanelStyle::PrimaryPressed,
                             PanelStyle::SecondaryButton})
        benchmark::DoNotOptimize(PanelNineSlice(style, 1));
    for (int i = 0; i < kConfettiShapeCount; ++i)
        benchmark::DoNotOptimize(PaintConfetti(static_cast<ConfettiShape>(i), 64));
    benchmark::DoNotOptimize(PaintSparkle(64));
    benchmark::DoNotOptimize(PaintCircleMask(128));
    benchmark::DoNotOptimize(PaintRoundedRectMask(128, 128, 28));
}

void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state)
        PaintFirstFrame();
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

void BM_Everything(benchmark::State& state) {
    for (auto _ : state) {
        PaintFirstFrame();
        PaintTheRest();
    }
}
BENCHMARK(BM_Everything)->Unit(benchmark::kMillisecond);

void BM_Board(benchmark::State& state) {
    // Height is 94% of the width in whole numbers: 500 gives 470, and 1000 gives 940, the size of
    // the shared layout. It is computed before the loop and so is not timed.
    const BoardLayout layout =
        LayoutBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 94 / 100, 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintBoard(layout));
}
BENCHMARK(BM_Board)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Disc(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintDisc(DiscColor::RED, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_Disc)->Arg(118)->Arg(240)->Unit(benchmark::kMicrosecond);

// One iteration paints the whole set at one size, so the time reported is for kIconCount icons,
// not for one.
void BM_AllIcons(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < kIconCount; ++i)
            benchmark::DoNotOptimize(PaintIcon(static_cast<Icon>(i), static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AllIcons)->Arg(48)->Arg(96)->Arg(170)->Unit(benchmark::kMillisecond);

// Multiplying before dividing keeps the 9:16 shape in whole numbers: 270 * 16 / 9 is 480, the
// first frame's background, and 1080 gives 1920.
void BM_Background(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PaintBackground(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 16 / 9));
}
BENCHMARK(BM_Background)->Arg(270)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_PopupNineSlice(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PanelNineSlice(PanelStyle::Popup, 1));
}
BENCHMARK(BM_PopupNineSlice)->Unit(benchmark::kMillisecond);

}  // namespace
