/*
 * Makes the curl client current for each test and polls it at every frame start of the world.
 */
#include "support/network/network_test.h"

#include "engine/backends/sdl/curl_http.h"
#include "engine/base/time.h"

namespace DravikTest {

NetworkTest::NetworkTest() {
    Engine::HttpClient::SetCurrent(std::make_unique<Engine::CurlHttp>());
    world.OnFrameStart.AddListener([] { Engine::HttpClient::Current().Poll(); });
}

NetworkTest::~NetworkTest() {
    Engine::HttpClient::SetCurrent(nullptr);
}

// The end is measured in game time, while the short real sleep leaves the server's thread time to
// answer.
void NetworkTest::Seconds(float seconds) {
    const float until = Engine::Time::time + seconds;
    while (Engine::Time::time < until) {
        world.Frame(FRAME);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace DravikTest
