// The rules engine writes the board to the log after every move; keep the test output readable
// by starting every test with the console switched off (tests that read the log capture it).
#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace {

class QuietConsole : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { Engine::Log::SetConsoleEnabled(false); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new QuietConsole);
    return true;
}();

}  // namespace
