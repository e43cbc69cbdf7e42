// The browser build's main(): installs the browser backend, asks the host page which variant the
// game is and where its server is, starts the app and hands it to the browser's animation frames.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/app_shell.h"
#include "app/platform_services.h"
#ifdef DRAVIK_TEST_PROBE
#include "app/web/web_probe.h"
#endif
#include "engine/backends/web/canvas_picture_decoder.h"
#include "engine/backends/web/fetch_http.h"
#include "engine/backends/web/web_audio.h"
#include "engine/backends/web/web_device.h"
#include "engine/backends/web/web_host_page.h"
#include "engine/backends/web/web_platform.h"
#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/platform/picture/picture_decoder.h"
#include "engine/platform/settings/settings.h"
#include "engine/platform/storage/assets.h"
#include "engine/platform/storage/data_folder.h"
#include "model/data/gdata.h"
#include "ui/kit/game_art.h"

namespace {

using namespace DravikGame;
using namespace DravikGame::App;

// The folder the bundle's assets are packaged at.
constexpr const char* ASSETS_FOLDER = "/assets";

// The host page names the social network it is ("vk", "ok"); the plain page names none.
Variant VariantOfPage(Engine::HostPage& page) {
    const std::string network = page.Call("CallGetSocialNetwork", {}).value_or("");
    if (network == "vk") return Variant::VK;
    if (network == "ok") return Variant::OK;
    return Variant::Web;
}

// Pictures are painted once, for the most pixels the game can have on this display: the page as
// it is now, or the whole display held either way (the window made larger, the phone turned), so
// that they stay sharp when the page grows; a smaller page draws them scaled down.
float LargestPixelsPerUnit(const AppOptions& options, const Engine::WebPlatform& platform,
                           Engine::Vector2 canvas) {
    float largest = platform.PixelsPerUnit(canvas);
    const auto [width, height] = Engine::WebPlatform::DisplayPixels();
    for (const auto& [w, h] : {std::pair{width, height}, {height, width}})
        if (w > 0 && h > 0)
            largest =
                std::max(largest, Engine::WebPlatform::PixelsPerUnit(CanvasForScreen(options, w, h), w, h));
    return largest;
}

struct WebApp {
    Engine::WebPlatform platform;
    std::unique_ptr<Engine::World> world;
};

}  // namespace

int main() {
    const double started = emscripten_get_now();
    Engine::Application::version = DRAVIK_VERSION;
    Engine::HostPage::SetCurrent(std::make_unique<Engine::WebHostPage>());
    Engine::Device::SetCurrent(std::make_unique<Engine::WebDevice>());
    Engine::Assets::SetDir(ASSETS_FOLDER);
    // The page ends with the game: the app is never torn down.
    static WebApp app;
    app.platform.Open();
    AppOptions options;
    options.variant = VariantOfPage(Engine::HostPage::Current());
    options.dataDir = Engine::WebPlatform::DATA_FOLDER;
    // The page's shape chooses the layout.
    const Engine::Vector2 canvas = CanvasForScreen(options, Engine::Device::Current().ScreenWidth(),
                                                   Engine::Device::Current().ScreenHeight());
    UI::GameArt::SetPixelsPerUnit(LargestPixelsPerUnit(options, app.platform, canvas));
    if (auto audio = Engine::WebAudio::Open()) Engine::AudioOutput::SetCurrent(std::move(audio));
    Engine::HttpClient::SetCurrent(std::make_unique<Engine::FetchHttp>());
    Engine::PictureDecoder::SetCurrent(std::make_unique<Engine::CanvasPictureDecoder>());
    PrepareSettings(options);
    app.world = StartApp(options, true);
    const std::string baseAppUrl = Engine::HostPage::Current().Call("CallGetBaseAppUrl", {}).value_or("");
    if (!baseAppUrl.empty()) GData::BaseAppUrl = baseAppUrl;
    Engine::AnalyticsService::SetCurrent(
        MakeAnalytics(Engine::Settings::Current(), Engine::DataFolder::Current()));
#ifdef DRAVIK_TEST_PROBE
    WebProbe::Install(*app.world, app.platform);
#endif
    app.platform.Run(*app.world, [started] {
        Engine::Log::Info("First frame after " +
                          std::to_string(static_cast<int>(emscripten_get_now() - started)) + " ms");
    });
    return 0;
}
