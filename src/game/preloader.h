#pragma once

#include <memory>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/scene_manager.h"
#include "engine/toolkit/widgets/text.h"
#include "game/view_helpers.h"

namespace DravikGame {

// The loading screen: loads the game screen ("MainPortrait" on phones, "MainLandscape" in the
// browser) in addition to itself, shows the progress, and destroys its own object when done.
class Preloader : public Engine::Component {
public:
    static constexpr const char* PORTRAIT_SCENE = "MainPortrait";
    static constexpr const char* LANDSCAPE_SCENE = "MainLandscape";

    bool isAdsTestMode = false;
    Engine::Ref<Engine::GameObject> preloaderMobile;
    Engine::Ref<Engine::GameObject> preloaderWeb;
    Engine::Ref<Engine::Text> versionText;
    Engine::Ref<ProgressBar> progressBar;

    void Start() override { StartCoroutine(Load()); }

private:
    Engine::Routine Load();
};

}  // namespace DravikGame
