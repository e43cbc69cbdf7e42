// Drives the browser backend without the game: the browser suite calls the exported check_*
// functions and reads what happened with check_report().
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backends/web/fetch_http.h"
#include "engine/backends/web/web_audio.h"
#include "engine/backends/web/web_host_page.h"
#include "engine/backends/web/web_platform.h"
#include "engine/object/world.h"
#include "engine/platform/host/host_page.h"
#include "engine/platform/net/http.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/toolkit/sound/sound.h"

namespace {

using Json = nlohmann::ordered_json;

Json report = {{"responses", Json::array()}, {"focus", Json::array()}, {"messages", Json::array()}};

// Records the application's focus and the host page's calls in ("Echo").
class Recorder : public Engine::Component, public Engine::HostMessageReceiver {
public:
    void OnApplicationFocus(bool hasFocus) override { report["focus"].push_back(hasFocus); }
    bool OnHostMessage(std::string_view method, const std::string& argument) override {
        if (method != "Echo") return false;
        report["messages"].push_back(argument);
        return true;
    }
    Engine::Routine Fetch(Engine::HttpRequest request) {
        const Engine::HttpResponse response = co_await Engine::HttpClient::Current().Send(request);
        const char* results[] = {"Success", "ConnectionError", "ProtocolError", "DataProcessingError"};
        report["responses"].push_back({{"url", request.url},
                                       {"result", results[static_cast<int>(response.result)]},
                                       {"status", response.status},
                                       {"length", response.body.size()},
                                       {"body", response.body.substr(0, 200)},
                                       {"error", response.error}});
    }
};

struct Check {
    Engine::WebPlatform platform;
    Engine::World world{{1920, 1080}};
    Recorder* recorder = nullptr;
};
Check* check = nullptr;

char* Answer(const Json& json) {
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

Engine::SoundRef Tone() {
    Engine::AudioClip clip;
    for (int i = 0; i < 44100 * 3 / 10; ++i)
        clip.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159 * 440 / 44100)));
    return Engine::Sound::FromClip("tone", std::move(clip));
}

}  // namespace

int main() {
    Engine::HostPage::SetCurrent(std::make_unique<Engine::WebHostPage>());
    Engine::DataFolder::SetCurrentRoot(Engine::WebPlatform::DATA_FOLDER);
    static Check instance;
    check = &instance;
    check->platform.Open();
    if (auto audio = Engine::WebAudio::Open()) Engine::AudioOutput::SetCurrent(std::move(audio));
    Engine::HttpClient::SetCurrent(std::make_unique<Engine::FetchHttp>());
    check->recorder = &check->world.CreateObject("Recorder").AddComponent<Recorder>();
    check->world.AddFrameHook([] { Engine::HttpClient::Current().Poll(); });
    check->world.AddFrameHook([] { Engine::HostPage::Current().Dispatch(check->world); });
    check->platform.Run(check->world, {});
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void check_fetch(int post, const char* url, const char* formJson) {
    Engine::HttpRequest request{post ? Engine::HttpMethod::POST : Engine::HttpMethod::GET, url, {}};
    const Json form = Json::parse(formJson);
    for (const auto& field : form.items())
        request.form.emplace_back(field.key(), field.value().get<std::string>());
    check->recorder->StartCoroutine(check->recorder->Fetch(std::move(request)));
}

EMSCRIPTEN_KEEPALIVE int check_write(const char* name, const char* text) {
    return Engine::DataFolder::Current().WriteLine(name, text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* check_read(const char* name) {
    const auto line = Engine::DataFolder::Current().ReadFirstLine(name);
    return Answer(line ? Json(*line) : Json(nullptr));
}

EMSCRIPTEN_KEEPALIVE int check_play_tone() {
    static const Engine::SoundRef tone = Tone();
    return Engine::AudioOutput::Current().Play(tone, 0.5f, false);
}

EMSCRIPTEN_KEEPALIVE int check_playing(int voice) {
    return Engine::AudioOutput::Current().IsPlaying(voice) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* check_report() {
    return Answer(report);
}
}
