// Writes every picture of the game, and contact sheets that put them together, as PNG files into
// the folder named on the command line, and every sound as a WAV file with a line of figures, so
// that the art and the sound can be checked outside the game.
#include <filesystem>
#include <string>

#include "engine/base/folder_argument.h"
#include "engine/media/art/app_icon_art.h"
#include "engine/media/art/board_art.h"
#include "engine/media/art/disc_art.h"
#include "engine/media/art/icon_art.h"
#include "engine/media/art/marker_art.h"
#include "engine/media/art/panel_art.h"
#include "engine/media/art/preview/contact_sheet.h"
#include "engine/media/art/preview/preview_files.h"
#include "engine/media/art/preview/sound_preview.h"
#include "engine/media/art/scene_art.h"

using namespace Engine::Art;

namespace {

// Paints and writes one file per picture and gathers the outcome in `ok`. Since `&=` does not
// short-circuit, the pictures after a failed file are still painted and written, while a single
// failure is enough to make the result false.
bool WritePictures(const std::filesystem::path& dir) {
    bool ok = true;
    // This layout serves the full-size board and also gives the cell size of the two highlights
    // further down, so they match the board. The second board halves width, height and scale
    // together: 1000 x 940 at 1 becomes 500 x 470 at 0.5.
    const BoardLayout layout = LayoutBoard(1000, 940, 1);
    ok &= Preview::WritePng(dir, "board", PaintBoard(layout));
    ok &= Preview::WritePng(dir, "board_half", PaintBoard(LayoutBoard(500, 470, 0.5f)));
    ok &= Preview::WritePng(dir, "app_icon", PaintAppIcon(512));
    // The number in the file name is the enum value, so reordering the enum changes which picture
    // a name stands for. The cast relies on values running from 0 to the count without gaps; the
    // icon and confetti loops do the same.
    for (int i = 0; i < kDiscColorCount; ++i)
        ok &= Preview::WritePng(dir, "disc_" + std::to_string(i), PaintDisc(static_cast<DiscColor>(i), 118));
    for (int i = 0; i < kIconCount; ++i)
        ok &= Preview::WritePng(dir, "icon_" + std::to_string(i), PaintIcon(static_cast<Icon>(i), 96));
    // A bitmap needs whole pixels, so the pitch is truncated (130.7 would give 130), while the
    // hole radius is passed as a fraction of the exact pitch.
    const int cell = static_cast<int>(layout.pitchX);
    ok &=
        Preview::WritePng(dir, "cell_highlight", PaintCellHighlight(cell, layout.holeRadius / layout.pitchX));
    ok &=
        Preview::WritePng(dir, "hint_highlight", PaintHintHighlight(cell, layout.holeRadius / layout.pitchX));
    ok &= Preview::WritePng(dir, "turn_ring", PaintTurnRing(170));
    ok &= Preview::WritePng(dir, "win_line", PaintWinLine(30).bitmap);
    ok &= Preview::WritePng(dir, "panel", PanelNineSlice(PanelStyle::Panel, 1).bitmap);
    ok &= Preview::WritePng(dir, "popup", PanelNineSlice(PanelStyle::Popup, 1).bitmap);
    ok &= Preview::WritePng(dir, "button_primary", PanelNineSlice(PanelStyle::PrimaryButton, 1).bitmap);
    ok &= Preview::WritePng(dir, "button_pressed", PanelNineSlice(PanelStyle::PrimaryPressed, 1).bitmap);
    ok &= Preview::WritePng(dir, "button_secondary", PanelNineSlice(PanelStyle::SecondaryButton, 1).bitmap);
    ok &= Preview::WritePng(dir, "round_button", PaintRoundButton(PanelStyle::SecondaryButton, 130));
    ok &= Preview::WritePng(dir, "badge", PaintBadge(64));
    ok &= Preview::WritePng(dir, "background", PaintBackground(270, 480));
    for (int i = 0; i < kConfettiShapeCount; ++i)
        ok &= Preview::WritePng(dir, "confetti_" + std::to_string(i),
                                PaintConfetti(static_cast<ConfettiShape>(i), 64));
    ok &= Preview::WritePng(dir, "sparkle", PaintSparkle(64));
    ok &= Preview::WritePng(dir, "circle_mask", PaintCircleMask(64));
    ok &= Preview::WritePng(dir, "rounded_rect_mask", PaintRoundedRectMask(96, 64, 16));
    return ok;
}

}  // namespace

// Runs the whole export in one pass: single pictures, then sheets, then sounds. The exit code is 0
// only if every write succeeded, so a script can rely on it.
int main(int argc, char** argv) {
    const Engine::FolderArgument argument = Engine::ReadFolderArgument(argc, argv, "usage: dravik-art-preview OUTDIR\n");
    if (!argument.folder) return argument.exitCode;
    // Refers into `argument`, which therefore has to live until the last file is written.
    const std::filesystem::path& dir = *argument.folder;
    std::error_code error;
    // The overload with an error code does not throw when the folder cannot be made; the file
    // writes that follow then fail and turn the exit code into 1.
    std::filesystem::create_directories(dir, error);
    bool ok = WritePictures(dir);
    ok &= Preview::WritePng(dir, "sheet_game_screen", Preview::PaintGameScreen());
    ok &= Preview::WritePng(dir, "sheet_result_screen", Preview::PaintResultScreen());
    ok &= Preview::WritePng(dir, "sheet_board_colours", Preview::PaintBoardColours());
    ok &= Preview::WritePng(dir, "sheet_parts", Preview::PaintPartsSheet());
    ok &= Preview::WriteSounds(dir);
    return ok ? 0 : 1;
}
