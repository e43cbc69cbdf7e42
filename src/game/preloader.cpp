#include "game/preloader.h"

#include "core/solver/opening_book.h"
#include "engine/base/application.h"
#include "engine/object/world.h"
#include "game/utils.h"

namespace DravikGame {

Engine::Routine Preloader::Load() {
    progressBar = gameObject().GetComponentInChildren<ProgressBar>(true);
    std::string scene;
    if (Utils::IsMobile()) {
        if (preloaderMobile) preloaderMobile->SetActive(true);
        if (preloaderWeb) preloaderWeb->SetActive(false);
        if (versionText) versionText->SetText("v. " + Engine::Application::version);
        scene = PORTRAIT_SCENE;
    } else {
        if (preloaderMobile) preloaderMobile->SetActive(false);
        if (preloaderWeb) {
            preloaderWeb->SetActive(true);
            progressBar = preloaderWeb->GetComponentInChildren<ProgressBar>(true);
        }
        scene = LANDSCAPE_SCENE;
    }
    const std::shared_ptr<Engine::AsyncOperation> loading = gameObject().world().scenes().LoadAsync(scene);
    // The grandmaster's opening book is read in a frame of the loading screen, once it shows,
    // rather than in the frame of the computer's first move.
    co_await Engine::NextFrame{};
    DravikCore::OpeningBook::Builtin();
    for (;;) {
        if (loading->isDone) {
            gameObject().world().Destroy(gameObject());
            co_return;
        }
        // The platform reports 0.9 once the scene is ready to open.
        if (progressBar) progressBar->SetValue(loading->progress / 0.9f);
        co_await Engine::NextFrame{};
    }
}

}  // namespace DravikGame
