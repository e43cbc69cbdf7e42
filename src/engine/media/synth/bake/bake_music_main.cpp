// Makes every music loop and writes it as a clip file into the folder named on the command line:
// the desktop build ships its music made once, when it is built, rather than on every player's
// machine. The files are this build's own (the samples depend on how the synthesis was compiled).
#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/base/folder_argument.h"
#include "engine/media/synth/music.h"
#include "engine/platform/storage/clip_file.h"

int main(int argc, char** argv) {
    const Engine::FolderArgument argument = Engine::ReadFolderArgument(argc, argv, "usage: dravik-bake-music OUTDIR\n");
    if (!argument.folder) return argument.exitCode;
    const std::filesystem::path& dir = *argument.folder;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (int loop = 0; loop < Engine::Synth::kMusicLoopCount; ++loop) {
        const std::filesystem::path file = dir / Engine::Synth::MusicLoopFileName(loop);
        if (!Engine::WriteClipFile(file, Engine::Synth::MusicLoop(loop))) {
            std::cerr << "dravik-bake-music: cannot write " << file.string() << "\n";
            return 1;
        }
    }
    return 0;
}
