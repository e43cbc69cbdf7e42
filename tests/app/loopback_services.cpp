// The app's network services in these tests: no request leaves the machine. The connectivity check
// and the promotion list go to a loopback port where nothing listens (the check fails, so the list is
// never fetched), and the remote configuration and the analytics collector are off. Environment
// variables carry the choice to the app in this process and to the game binaries the tests start; a
// test with a server of its own overrides them in the settings.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class LoopbackServices : public ::testing::Environment {
public:
    static constexpr const char* REFUSED = "http://127.0.0.1:1/";

    void SetUp() override {
        setenv("DRAVIK_CONNECTIVITY_CHECK_URL", REFUSED, 1);
        setenv("DRAVIK_PROMO_LIST_URL", REFUSED, 1);
        setenv("DRAVIK_REMOTE_CONFIG_URL", "", 1);
        setenv("DRAVIK_ANALYTICS_URL", "", 1);
    }
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new LoopbackServices);

}  // namespace
