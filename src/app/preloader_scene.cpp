/*
 * Builds the loading screen as a scene definition with a single deferred step. When run, the step
 * paints the background, builds a mobile and a web layout for the same canvas, and hands both to
 * the Preloader component on the root. It then copies the component's test flag to the ads
 * manager, if there is one, and starts the social bridge last.
 */
#include "app/procedural_art.h"
#include "app/scenes.h"
#include "engine/object/world.h"
#include "game/preloader.h"
#include "services/ads/base_ads_manager.h"
#include "services/social/social_bridge.h"
#include "ui/kit/game_art.h"
#include "ui/kit/palette.h"
#include "ui/kit/ui_kit.h"

namespace DravikGame::App {
namespace {

namespace Kit = UI::Kit;
namespace Palette = UI::Palette;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

void Disc(GameObject& parent, Vector2 centre, float diameter, Engine::Art::DiscColor color) {
    GameObject& disc = Kit::PlaceCentred(parent, "Disc", centre, {diameter, diameter});
    disc.AddComponent<Engine::Image>().sprite = UI::GameArt::Disc(color, diameter);
}

// One loading layout over the whole canvas: the title, four discs, the bar and the version.
GameObject& Layout(GameObject& root, const std::string& name, Vector2 canvas, ProgressBar*& bar,
                   Engine::Text*& version) {
    // The layout object is the return value, while the progress bar and the version label go back
    // through the two reference parameters.
    GameObject& layout = Kit::Fill(root, name);
    const float cx = canvas.x / 2, cy = canvas.y / 2;
    Kit::Localize(
        Kit::Label(layout, "Title", {0, cy - 300}, {canvas.x, 160}, "Dravik", 132, Engine::FontFace::Bold),
        "dravik");
    using Engine::Art::DiscColor;
    const DiscColor colors[4] = {DiscColor::RED, DiscColor::YELLOW, DiscColor::RED, DiscColor::YELLOW};
    // The offsets are symmetric about the centre: x runs cx - 225, cx - 75, cx + 75, cx + 225,
    // while y drops by 18 per disc, from cy + 7 to cy - 47, so the row is slanted.
    for (int i = 0; i < 4; ++i)
        Disc(layout, {cx + (i - 1.5f) * 150, cy - 20 + (1.5f - i) * 18}, 136, colors[i]);
    const Vector2 barSize{640, 28};
    GameObject& track = Kit::PlaceCentred(layout, "ProgressBar", {cx, cy + 190}, barSize);
    Kit::AddShape(track, Color::Hex(0xFFFFFF, 0.15f), Engine::Image::Shape::RoundedRectangle, barSize.y / 2);
    GameObject& fill = Kit::Fill(track, "Fill");
    auto& fillImage = fill.AddComponent<Engine::Image>();
    // Painted at the track's own 640 x 28, so the round ends have the same radius of 14 as the
    // track's corners.
    fillImage.sprite =
        Art::Capsule(static_cast<int>(barSize.x), static_cast<int>(barSize.y), Palette::PRIMARY);
    fillImage.type = Engine::Image::Type::Filled;
    bar = &track.AddComponent<ProgressBar>();
    bar->foregroundImage = &fillImage;
    GameObject& versionObject = Kit::Label(layout, "Version", {0, canvas.y - 110}, {canvas.x, 50}, "", 34,
                                           Engine::FontFace::Regular, Palette::TEXT_SECONDARY);
    version = versionObject.GetComponent<Engine::Text>();
    return layout;
}

}  // namespace

Engine::SceneDefinition PreloaderScene() {
    Engine::SceneDefinition scene;
    // The lambda captures nothing, so it stays valid after this function returns, and the canvas
    // size is read when the step runs, not when the scene is defined.
    scene.steps.push_back([](GameObject& root) {
        const Vector2 canvas = root.world().referenceSize;
        GameObject& background = Kit::Fill(root, "Background");
        background.AddComponent<Engine::Image>().sprite = UI::GameArt::Background(canvas);
        ProgressBar* mobileBar = nullptr;
        ProgressBar* webBar = nullptr;
        Engine::Text* version = nullptr;
        Engine::Text* webVersion = nullptr;
        GameObject& mobile = Layout(root, "PreloaderMobile", canvas, mobileBar, version);
        GameObject& web = Layout(root, "PreloaderWeb", canvas, webBar, webVersion);
        auto& preloader = root.AddComponent<Preloader>();
        // This step does not choose between the layouts; the component receives both.
        preloader.preloaderMobile = &mobile;
        preloader.preloaderWeb = &web;
        preloader.versionText = version;
        // The ads manager lives from here until the app quits.
        if (BaseAdsManager* ads = BaseAdsManager::Instance()) ads->isTestMode = preloader.isAdsTestMode;
        // Inside VK and OK the ads manager reaches the host page through the bridge from the start.
        SocialBridge::Init();
    });
    return scene;
}

}  // namespace DravikGame::App
