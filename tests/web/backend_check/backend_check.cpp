// Drives the browser backend without the game: the browser suite calls the exported check_*
// functions and reads what happened with check_report().
#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backends/web/canvas_picture_decoder.h"
#include "engine/backends/web/fetch_http.h"
#include "engine/backends/web/web_audio.h"
#include "engine/backends/web/web_host_page.h"
#include "engine/backends/web/web_platform.h"
#include "engine/object/world.h"
#include "engine/platform/host/host_page.h"
#include "engine/platform/net/http.h"
#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/picture/picture_decoder.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/toolkit/sound/sound.h"

namespace {

using Json = nlohmann::ordered_json;

// Shared by the coroutines that fill it and check_report(), which returns it whole. Entries are
// only appended, never cleared, so a reader that wants one result must count or match entries.
Json report = {{"responses", Json::array()},
               {"focus", Json::array()},
               {"messages", Json::array()},
               {"pictures", Json::array()}};

// Records the application's focus and the host page's calls in ("Echo").
class Recorder : public Engine::Component, public Engine::HostMessageReceiver {
public:
    void OnApplicationFocus(bool hasFocus) override { report["focus"].push_back(hasFocus); }
    // Returning false for other methods tells the caller that this receiver did not take the
    // message.
    bool OnHostMessage(std::string_view method, const std::string& argument) override {
        if (method != "Echo") return false;
        report["messages"].push_back(argument);
        return true;
    }
    // The request is taken by value because the coroutine outlives the check_fetch() call that
    // starts it; a reference would dangle after the first suspension.
    Engine::Routine Fetch(Engine::HttpRequest request) {
        const Engine::HttpResponse response = co_await Engine::HttpClient::Current().Send(request);
        // Indexed by the numeric value of response.result, so the order here must match the
        // enum's.
        const char* results[] = {"Success", "ConnectionError", "ProtocolError", "DataProcessingError"};
        // The body is cut to 200 bytes to keep the report small, while length gives its full size:
        // a 5000-byte body reports 5000 with 200 bytes of text.
        report["responses"].push_back({{"url", request.url},
                                       {"result", results[static_cast<int>(response.result)]},
                                       {"status", response.status},
                                       {"length", response.body.size()},
                                       {"body", response.body.substr(0, 200)},
                                       {"error", response.error}});
    }
    // Decodes with the browser's decoder and tells whether every pixel came back as it was.
    Engine::Routine Decode(std::string name, std::vector<std::uint8_t> bytes, Engine::Bitmap expected) {
        auto decoding = Engine::PictureDecoder::Current().Decode(std::move(bytes));
        const std::optional<Engine::Bitmap> picture = co_await decoding;
        // A failed decode gives width and height 0 and same false. Only the pixel bytes are
        // compared, so the size has to be checked from its own fields.
        report["pictures"].push_back({{"name", name},
                                      {"decoded", picture.has_value()},
                                      {"width", picture ? picture->width : 0},
                                      {"height", picture ? picture->height : 0},
                                      {"same", picture && picture->rgba == expected.rgba}});
    }
};

// An opaque picture with a different colour in every pixel: the canvas keeps opaque pixels exactly.
Engine::Bitmap Pattern(int width, int height) {
    Engine::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = bitmap.Pixel(x, y);
            // The casts keep the low byte. In the 7 by 5 picture nothing wraps: the last pixel (6,
            // 4) gets 186, 188, 24.
            p[0] = static_cast<std::uint8_t>(x * 31);
            p[1] = static_cast<std::uint8_t>(y * 47);
            p[2] = static_cast<std::uint8_t>(x * y);
            p[3] = 255;
        }
    return bitmap;
}

struct Check {
    Engine::WebPlatform platform;
    Engine::World world{{1920, 1080}};
    Recorder* recorder = nullptr;
};
// Null until main() sets it. check_fetch() and check_decode() use it untested, so they may only be
// called after main() has also filled in the recorder.
Check* check = nullptr;

char* Answer(const Json& json) {
    // Cutting a body at 200 bytes can split a UTF-8 character, and dump() would throw on that by
    // default; replace writes a substitute character instead.
    const std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The local string dies on return, so the caller gets a malloc copy with its terminating zero,
    // and has to free it.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

Engine::SoundRef Tone() {
    Engine::AudioClip clip;
    // 44100 * 3 / 10 is 13230 samples, 0.3 seconds at 44100 a second. That is 132 whole waves of
    // 440 Hz, so the tone ends close to zero.
    for (int i = 0; i < 44100 * 3 / 10; ++i)
        clip.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159 * 440 / 44100)));
    return Engine::Sound::FromClip("tone", std::move(clip));
}

}  // namespace

int main() {
    Engine::HostPage::SetCurrent(std::make_unique<Engine::WebHostPage>());
    Engine::DataFolder::SetCurrentRoot(Engine::WebPlatform::DATA_FOLDER);
    // Static, so that the pointer kept in check does not depend on main()'s stack frame.
    static Check instance;
    check = &instance;
    check->platform.Open();
    // When no audio can be opened, the current output is left as it was.
    if (auto audio = Engine::WebAudio::Open()) Engine::AudioOutput::SetCurrent(std::move(audio));
    Engine::HttpClient::SetCurrent(std::make_unique<Engine::FetchHttp>());
    Engine::PictureDecoder::SetCurrent(std::make_unique<Engine::CanvasPictureDecoder>());
    // The world holds the component; recorder only points to it.
    check->recorder = &check->world.CreateObject("Recorder").AddComponent<Recorder>();
    check->world.OnFrameStart.AddListener([] { Engine::HttpClient::Current().Poll(); });
    check->world.OnFrameStart.AddListener([] { Engine::HostPage::Current().Dispatch(check->world); });
    check->platform.Run(check->world, {});
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void check_fetch(int post, const char* url, const char* formJson, int picture) {
    Engine::HttpRequest request{post ? Engine::HttpMethod::POST : Engine::HttpMethod::GET,
                                url,
                                {},
                                picture ? Engine::HttpBody::Picture : Engine::HttpBody::Text};
    // Must be a JSON object whose values are all strings, since get<std::string>() throws on a
    // number; {} sends no fields.
    const Json form = Json::parse(formJson);
    for (const auto& field : form.items())
        request.form.emplace_back(field.key(), field.value().get<std::string>());
    // Returns before the response is there; the caller has to read check_report() until a new
    // entry shows up.
    check->recorder->StartCoroutine(check->recorder->Fetch(std::move(request)));
}

// A picture as the game would decode it, one a side too long, a cut one and bytes that are none.
EMSCRIPTEN_KEEPALIVE void check_decode() {
    // Expected pixels for every case, so "wide" reports same as false even if it were decoded.
    const Engine::Bitmap picture = Pattern(7, 5);
    std::vector<std::uint8_t> png = Engine::EncodePng(picture);
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"png", png},
        {"wide", Engine::EncodePng(Pattern(Engine::kMaxPictureSide + 1, 1))},
        {"cut", cut},
        {"none", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
    };
    // The decodings are started without waiting for each other, so their results are told apart by
    // name, not by position.
    for (const auto& c : cases)
        check->recorder->StartCoroutine(check->recorder->Decode(c.name, c.bytes, picture));
}

EMSCRIPTEN_KEEPALIVE int check_write(const char* name, const char* text) {
    return Engine::DataFolder::Current().WriteLine(name, text) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* check_read(const char* name) {
    const auto line = Engine::DataFolder::Current().ReadFirstLine(name);
    // No line gives JSON null, which stays distinct from an empty line, given as "".
    return Answer(line ? Json(*line) : Json(nullptr));
}

EMSCRIPTEN_KEEPALIVE int check_play_tone() {
    // Built on the first call and reused by later ones.
    static const Engine::SoundRef tone = Tone();
    // The number returned is the voice to pass to check_playing().
    return Engine::AudioOutput::Current().Play(tone, 0.5f, false);
}

EMSCRIPTEN_KEEPALIVE int check_playing(int voice) {
    return Engine::AudioOutput::Current().IsPlaying(voice) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE char* check_report() {
    return Answer(report);
}
}
