/*
 * Exercises the desktop backends end to end: HTTP transfers against a server on loopback, sound on
 * SDL's dummy device, the rewriting of store links, and pixels captured from a drawn world. The
 * HTTP tests share a fixture whose world polls the client as a frame starts, so waiting for a
 * response means running frames. Sound is played in real time, so those tests sleep and look
 * again, a bounded number of times. The painting tests place objects in a world of 200 by 100
 * units and read single pixels of the capture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "engine/backends/headless/headless_platform.h"
#include "engine/backends/local_http_server.h"
#include "engine/backends/sdl/curl_http.h"
#include "engine/backends/sdl/desktop_device.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_fonts.h"
#include "engine/backends/sdl/sdl_renderer.h"
#include "engine/toolkit/widgets/image.h"
#include "engine/toolkit/widgets/text.h"
#include "engine/world_fixture.h"
#include "support/test_support.h"

using namespace Engine;
using DravikTest::LocalHttpServer;

namespace {

class Http : public DravikTest::WorldTest {
protected:
    Http() {
        // Finished transfers are handed over in Poll. With it tied to the frame start, running
        // frames is enough to complete tasks and to resume the coroutines that await them.
        world.OnFrameStart.AddListener([this] { client.Poll(); });
    }
    // Frames until the task completes (bounded: the server is local).
    HttpResponse Await(const Task<HttpResponse>& task) {
        // At most 600 frames with a pause of 2 ms each: an answer that never comes fails the test
        // after some 1.2 s of sleep instead of hanging it. The pause gives the transfer real time
        // to move on between polls.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // An ASSERT_ macro does not compile in a function that returns a value, so a timeout is
        // recorded here and the caller goes on with a default response. Result is read from a
        // completed task only.
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : HttpResponse{};
    }
    CurlHttp client;
};

// Searches the memory mappings the kernel lists for this process, so it finds the library however
// it was loaded. The slash ties the match to the start of a file name, as in
// /usr/lib/libcurl.so.4. The list is particular to Linux: where it cannot be opened, the loop
// reads no line and the answer is false.
bool LibcurlIsMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find("/libcurl") != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(Http, OutcomesAreSortedIntoSuccessProtocolAndConnectionErrors) {
    LocalHttpServer server({{"/ok", {200, "hello"}}, {"/empty", {200, ""}}, {"/missing", {404, "gone"}}});
    struct Case {
        std::string url;
        HttpResult result;
        long status;
        std::string body;
    };
    // Port 1 on loopback is closed: nothing listens there.
    const Case cases[] = {{server.Url("/ok"), HttpResult::Success, 200, "hello"},
                          {server.Url("/empty"), HttpResult::Success, 200, ""},
                          {server.Url("/missing"), HttpResult::ProtocolError, 404, "gone"},
                          {"http://127.0.0.1:1/", HttpResult::ConnectionError, 0, ""}};
    for (const Case& c : cases) {
        // The form field is there to be dropped: a GET has no body to carry it. The check after
        // the loop looks at the first request the server saw, the one for /ok.
        const HttpResponse response = Await(client.Send({HttpMethod::GET, c.url, {{"ignored", "x"}}}));
        EXPECT_EQ(response.result, c.result) << c.url;
        EXPECT_EQ(response.status, c.status) << c.url;
        EXPECT_EQ(response.body, c.body) << c.url;
        // The error text is set for every result but Success, so the 404 has both: the body the
        // server sent and an error.
        EXPECT_EQ(response.error.empty(), c.result == HttpResult::Success) << c.url;
    }
    EXPECT_EQ(server.Requests().at(0).body, "") << "a GET sends no form";
}

// A body beyond the limit of what the request expects is not read on: no server can make the game
// hold more than a page of text, or a picture, is worth.
TEST_F(Http, BodiesBeyondTheirLimitAreRefused) {
    const std::size_t text = Engine::MAX_TEXT_BODY_BYTES, picture = Engine::MAX_PICTURE_BODY_BYTES;
    // The bodies are exactly as long as a limit or one byte longer, which shows that the limit
    // itself is still allowed. The path /picture is asked for twice, since it is the request's
    // expectation that decides: the same bytes are too many as text and just enough as a picture.
    LocalHttpServer server({{"/text", {200, std::string(text, 't')}},
                            {"/long", {200, std::string(text + 1, 'l')}},
                            {"/picture", {200, std::string(picture, 'p')}},
                            {"/huge", {200, std::string(picture + 1, 'h')}}});
    const struct {
        const char* path;
        Engine::HttpBody expect;
        HttpResult result;
        std::size_t bytes;
    } cases[] = {
        {"/text", Engine::HttpBody::Text, HttpResult::Success, text},
        {"/long", Engine::HttpBody::Text, HttpResult::DataProcessingError, 0},
        {"/picture", Engine::HttpBody::Text, HttpResult::DataProcessingError, 0},
        {"/picture", Engine::HttpBody::Picture, HttpResult::Success, picture},
        {"/huge", Engine::HttpBody::Picture, HttpResult::DataProcessingError, 0},
    };
    for (const auto& c : cases) {
        const HttpResponse response = Await(client.Send({HttpMethod::GET, server.Url(c.path), {}, c.expect}));
        EXPECT_EQ(response.result, c.result) << c.path;
        // A refused body leaves nothing behind: the size is 0, not the part that had arrived
        // before the limit was passed.
        EXPECT_EQ(response.body.size(), c.bytes) << c.path;
    }
}

TEST_F(Http, PostSendsTheFormUrlEncodedInOrder) {
    LocalHttpServer server({{"/save", {200, "saved"}}});
    const HttpResponse response = Await(
        client.Send({HttpMethod::POST, server.Url("/save"), {{"uid", "42"}, {"data", "{\"a\": 1}&x"}}}));
    EXPECT_EQ(response.body, "saved");
    // Stops the test here if the count is wrong, as the lines below index the first request.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "POST");
    // Inside a value, & becomes %26, or the server would take x for another field. The space
    // becomes %20, not a plus sign.
    EXPECT_EQ(server.Requests()[0].body, "uid=42&data=%7B%22a%22%3A%201%7D%26x");
}

TEST_F(Http, CompletionsResumeAwaitingRoutinesOnTheMainThread) {
    LocalHttpServer server({{"/a", {200, "first"}}, {"/b", {200, "second"}}});
    struct Owner : Component {};
    auto& owner = world.CreateObject("owner").AddComponent<Owner>();
    std::vector<std::string> bodies;
    // Everything comes in as a parameter and nothing as a capture: a coroutine's frame keeps its
    // parameters, but captures stay in the lambda object. The strings are copies that last across
    // both suspensions; http and out refer to objects that outlive the loop below.
    auto fetch = [](HttpClient& http, std::string a, std::string b,
                    std::vector<std::string>& out) -> Routine {
        // Named requests: see the note on temporaries in engine/object/coroutine.h.
        HttpRequest toA{HttpMethod::GET, a, {}}, toB{HttpMethod::GET, b, {}};
        const HttpResponse first = co_await http.Send(toA);
        out.push_back(first.body);
        const HttpResponse second = co_await http.Send(toB);
        out.push_back(second.body);
    };
    owner.StartCoroutine(fetch(client, server.Url("/a"), server.Url("/b"), bodies));
    // The second request is sent only once the first has resumed the routine, so the loop waits
    // for both strings and not for a single task.
    for (int i = 0; i < 600 && bodies.size() < 2; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"first", "second"}));
}

// libcurl and the TLS libraries it pulls in cost megabytes: they are loaded by the first request that
// needs them, never for one that can only fail. The check runs in a process of its own, as a test that
// ran before in this one may have loaded libcurl.
TEST_F(Http, AddressesThatAreNotHttpFailAtOnceWithoutLoadingLibcurl) {
    // This style starts the test binary anew and runs only this test in the child. A plain fork
    // would inherit the mappings of this process, with libcurl among them if an earlier test had
    // loaded it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Gathers problems as text because a failed EXPECT_ in the child does not count in the parent.
    // The child prints the text and exits with 1 if there is any, and the parent judges by the
    // exit code.
    const auto problems = [this] {
        std::string found;
        if (LibcurlIsMapped()) found += "libcurl is mapped before any request\n";
        // The last address has no scheme. libcurl would guess http for it, so the refusal has to
        // come before the library is asked.
        for (const char* url : {"", "ftp://127.0.0.1:1/file", "file:///etc/passwd", "127.0.0.1:1/no-scheme"}) {
            const Task<HttpResponse> task = client.Send({HttpMethod::GET, url, {}});
            client.Poll();
            if (!task.IsCompleted() || task.Result().result != HttpResult::ConnectionError ||
                task.Result().error.empty())
                found += std::string("'") + url + "' is not refused in the next poll as unreachable\n";
        }
        if (LibcurlIsMapped()) found += "a refused address loaded libcurl\n";
        // The counter-check: a request that does need libcurl must make it show up in the
        // mappings. Without this, the two checks above would also pass if the search could never
        // find the library.
        LocalHttpServer server({{"/ok", {200, "hello"}}});
        if (Await(client.Send({HttpMethod::GET, server.Url("/ok"), {}})).body != "hello")
            found += "the local server's answer did not arrive\n";
        if (!LibcurlIsMapped()) found += "a request to the local server did not load libcurl\n";
        return found;
    };
    EXPECT_EXIT(
        {
            const std::string found = problems();
            std::cerr << found;
            std::exit(found.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Without libcurl the game plays on offline: one warning says why, and no request tries again. A
// refusal comes in the next poll, as a failed transfer's would: callers that show a wait see it.
TEST(CurlHttpWithoutLibcurl, EveryRequestFailsAsUnreachableAfterOneWarning) {
    // Two ways to fail: the first library does not exist, so the reason names the file; the second
    // is the maths library, which loads but has no curl_global_init, so the reason names that
    // symbol.
    const struct {
        const char* soname;
        const char* reason;
    } cases[] = {{"libdravik-missing.so.4", "libdravik-missing.so.4"}, {"libm.so.6", "curl_global_init"}};
    for (const auto& c : cases) {
        DravikTest::LogCapture log;
        CurlHttp client(c.soname);
        // Two requests on one client: both must be refused, yet the count after the loop allows
        // one warning.
        for (int i = 0; i < 2; ++i) {
            const Task<HttpResponse> task = client.Send({HttpMethod::GET, "http://127.0.0.1:1/", {}});
            EXPECT_FALSE(task.IsCompleted()) << c.soname;
            EXPECT_TRUE(client.Busy()) << "the frame loop polls for the refusal";
            client.Poll();
            ASSERT_TRUE(task.IsCompleted()) << c.soname;
            EXPECT_EQ(task.Result().result, HttpResult::ConnectionError) << c.soname;
            EXPECT_NE(task.Result().error.find("could not be loaded"), std::string::npos) << task.Result().error;
            EXPECT_FALSE(client.Busy()) << c.soname;
        }
        const std::string warning = std::string("No HTTP: ") + c.soname + " could not be loaded: ";
        ASSERT_EQ(log.Count(warning), 1) << c.soname;
        EXPECT_EQ(log.Lines().at(0).level, Engine::LogLevel::Warning);
        EXPECT_NE(log.Lines().at(0).text.find(c.reason), std::string::npos) << log.Lines().at(0).text;
    }
}

TEST(SdlAudioTest, TheDeviceMixesVoicesUntilTheyEndOrAreStopped) {
    // SDL's dummy device takes the sound at the pace a real one would, and plays it nowhere.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlAudio::Open();
    ASSERT_TRUE(audio);
    // 2205 samples of one channel at 44100 a second last 0.05 s.
    const SoundRef tick = Sound::FromClip("tick", AudioClip{44100, 1, std::vector<std::int16_t>(2205, 1000)});
    const int once = audio->Play(tick, 1.0f, false);
    const int loop = audio->Play(tick, 0.5f, true);
    EXPECT_TRUE(audio->IsPlaying(once));
    // Waits up to 2 s for a clip of 50 ms, so a slow machine does not fail the test.
    for (int i = 0; i < 200 && audio->IsPlaying(once); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio->IsPlaying(once)) << "a clip of 50 ms ends";
    EXPECT_TRUE(audio->IsPlaying(loop)) << "a loop plays on";
    audio->Stop(loop);
    EXPECT_FALSE(audio->IsPlaying(loop));
    // A clip with nothing to play gets 0 instead of the number of a voice.
    EXPECT_EQ(audio->Play(Sound::FromClip("empty", AudioClip{}), 1.0f, false), 0);
}

TEST(SdlAudioTest, TheDeviceRestsAfterASilenceAndTheNextSoundWakesIt) {
    // SDL reads this variable when its audio starts, so it has to be set before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    constexpr float rest = 0.05f;
    auto audio = SdlAudio::Open(rest);
    ASSERT_TRUE(audio);
    const SoundRef tick = Sound::FromClip("tick", AudioClip{44100, 1, std::vector<std::int16_t>(2205, 1000)});
    // Runs twice, first on a device just opened and then on one at rest. In the second run the
    // DeviceOpen check right after Play shows that Play itself woke the device.
    const auto playToTheEnd = [&] {
        const int voice = audio->Play(tick, 1.0f, false);
        EXPECT_TRUE(audio->DeviceOpen());
        EXPECT_TRUE(audio->IsPlaying(voice));
        EXPECT_GT(audio->Poll(), 0.0f) << "a sound plays: the device stays open and asks to be looked at";
        for (int i = 0; i < 200 && audio->IsPlaying(voice); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(audio->IsPlaying(voice));
    };
    playToTheEnd();
    // Poll answers with the seconds until it wants to be called again: above zero while a sound
    // plays or the silence is still being timed, below zero once the device rests.
    const float wait = audio->Poll();
    EXPECT_GT(wait, 0.0f) << "the silence has only begun";
    EXPECT_TRUE(audio->DeviceOpen());
    // Sleeps for the time Poll asked for and 10 ms more, to be past the end of the wait and not
    // right on it.
    std::this_thread::sleep_for(std::chrono::duration<float>(wait + 0.01f));
    EXPECT_LT(audio->Poll(), 0.0f) << "a device at rest needs no looking at";
    EXPECT_FALSE(audio->DeviceOpen());
    // Asking about a voice must also work while the device is closed.
    EXPECT_FALSE(audio->IsPlaying(1));
    playToTheEnd();
}

TEST(DesktopDeviceTest, StoreLinksBecomeTheStoresWebPage) {
    DesktopDevice device;
    device.storeWebPage = "https://store.example";
    EXPECT_EQ(device.DesktopAddress("market://details?id=org.dravik.game"),
              "https://store.example/store/apps/details?id=org.dravik.game");
    EXPECT_EQ(device.DesktopAddress("https://dravik.example/about"), "https://dravik.example/about");
}

namespace {

class Painting : public DravikTest::WorldTest {
protected:
    Painting() {
        world.referenceSize = {200, 100};
        // A constructor cannot use ASSERT_ macros, so the outcome is kept and each test asserts it
        // first. Opening at the reference size makes one unit one pixel, which is why the tests
        // can use their layout numbers as pixel positions.
        ready = platform.Open(world.referenceSize);
    }
    // Bitmap rows count from the top, transforms from the bottom: a centre at y 70 in a world 100
    // high is found in row 30. Byte 0 of a pixel is red, byte 1 green.
    const std::uint8_t* At(const Bitmap& b, int x, int y) { return b.Pixel(x, y); }

    HeadlessPlatform platform;
    bool ready = false;
};

}  // namespace

TEST_F(Painting, ShapesLandWhereTheirRectanglesAre) {
    ASSERT_TRUE(ready);
    GameObject& background = world.CreateObject("bg");
    background.transform().Stretch();
    // Red 0x10 and green 0x20 differ from both shapes' colours, so one channel tells the
    // background from a shape.
    background.AddComponent<Image>().color = Color::Hex(0x102030);
    GameObject& disc = world.CreateObject("disc");
    disc.transform().Place({0, 0}, {60, 60}, {50, 50});  // centred at (50, 50), y up
    auto& image = disc.AddComponent<Image>();
    image.shape = Image::Shape::Ellipse;
    image.color = Color::Hex(0xFF0000);
    GameObject& card = world.CreateObject("card");
    card.transform().Place({0, 0}, {60, 40}, {150, 70});
    auto& rounded = card.AddComponent<Image>();
    rounded.shape = Image::Shape::RoundedRectangle;
    rounded.cornerRadius = 12;
    rounded.color = Color::Hex(0x00FF00);
    const Bitmap shot = platform.Capture(world);
    ASSERT_EQ(shot.width, 200);
    EXPECT_EQ(At(shot, 50, 50)[0], 255) << "disc centre";
    // The disc's square begins at 20, so this pixel is inside it, but it lies about 39 from the
    // centre and the radius is 30.
    EXPECT_EQ(At(shot, 22, 22)[0], 0x10) << "outside the disc, inside its square";
    EXPECT_EQ(At(shot, 150, 30)[1], 255) << "card centre, 70 up from the bottom";
    // The card covers columns 120 to 180 and rows 10 to 50. The corner's circle has its centre at
    // (132, 22) and radius 12; this pixel is almost 15 away from it.
    EXPECT_EQ(At(shot, 121, 11)[1], 0x20) << "the card's rounded corner is cut";
    EXPECT_EQ(At(shot, 150, 5)[1], 0x20) << "above the card";
}

TEST_F(Painting, TextIsDrawnWithTheFontsItIsMeasuredWith) {
    ASSERT_TRUE(ready);
    GameObject& label = world.CreateObject("label");
    label.transform().Stretch();
    auto& text = label.AddComponent<Text>();
    text.SetText("WWWW");
    text.bestFit = true;
    text.bestFitMaxSize = 200;
    text.wrap = false;
    const float size = text.ResolvedFontSize();
    // Fitting at this size but not one unit larger shows that best fit went as far as the width of
    // 200 allows.
    EXPECT_LE(FontService::Current().Measure("WWWW", FontFace::Regular, size), 200.0f);
    EXPECT_GT(FontService::Current().Measure("WWWW", FontFace::Regular, size + 1), 200.0f);
    const Bitmap shot = platform.Capture(world);
    int lit = 0;
    for (int x = 0; x < 200; ++x)
        lit += At(shot, x, 50)[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 20) << "glyphs across the middle row";
}
