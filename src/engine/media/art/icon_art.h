#pragma once

#include "engine/base/bitmap.h"

namespace Engine::Art {

enum class Icon {
    Menu,
    Pause,
    Settings,
    Hint,    // a light bulb
    Cancel,  // a curved arrow back
    Store,
    Leaderboard,
    SoundOn,
    SoundOff,
    Close,
    ArrowLeft,
    ArrowRight,
    First,
    Last,
    Play,
    Stop,
    Trash,
    Check,
    Star,
    Trophy,
    Statistics,
    History,
    Language,
    Help,
    Info,
    NeverSleep,      // a sun: the screen stays awake
    FullScreen,      // four corners pointing out
    ExitFullScreen,  // four corners pointing in
    Spinner,         // three quarters of a ring, turned while something loads
    Download,        // an arrow down onto a tray
};
inline constexpr int kIconCount = static_cast<int>(Icon::Download) + 1;

// A white glyph on transparent, `size` pixels square. Glyphs are drawn on a 24-unit grid with
// strokes of whole grid units, so that at the common sizes (48, 72, 96 pixels) their straight
// edges fall on pixel boundaries and stay crisp.
Bitmap PaintIcon(Icon icon, int size);

}  // namespace Engine::Art
