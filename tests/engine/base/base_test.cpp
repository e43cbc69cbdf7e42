/*
 * Checks the engine's base services: random numbers, the device and its language, parsing of
 * floats, file times, log sinks, and work spread over frames. Several of these keep state for the
 * whole process, so the tests seed before they draw, and put back the device, the sinks and the
 * frame's share of work before they end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>
#include <optional>
#include <utility>

#include "engine/base/device.h"
#include "engine/base/file_time.h"
#include "engine/base/parse_number.h"
#include "engine/base/random.h"
#include "engine/base/work_slice.h"
#include "support/test_support.h"

using namespace Engine;

TEST(Random, SameSeedSameSequence) {
    Random::InitState(17);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    Random::InitState(17);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[i]);
}

TEST(Random, RangeIsUniformOverTheHalfOpenInterval) {
    Random::InitState(3);
    std::map<int, int> seen;
    // 70000 draws over 100 values make 700 of each. The tolerance of 150 is more than five
    // standard deviations (about 26 each), and the fixed seed makes the outcome repeat.
    for (int i = 0; i < 70000; ++i)
        ++seen[Random::Range(1, 101)];
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 100);
    for (const auto& [value, count] : seen)
        EXPECT_NEAR(count, 700, 150) << value;

    // An empty or reversed range gives its lower argument instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit an int, so a width computed as one would
        // overflow. The minimum is written as a subtraction because 2147483648 is no int literal.
        const int wide = Random::Range(-2147483647 - 1, 2147483647);
        EXPECT_LT(wide, 2147483647);
        const float f = Random::Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        // Unlike the int version, the float version may return its upper end.
        EXPECT_LE(f, 1.5f);
    }
}

TEST(Device, SystemLanguageFromLocale) {
    // Region and encoding may be absent: uk_UA and uk give the same language. A well-formed locale
    // such as de_DE can still end as Unknown, just like C.
    const std::pair<const char*, int> cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"uk_UA", SystemLanguage::Ukrainian},
        {"uk", SystemLanguage::Ukrainian},
        {"de_DE.UTF-8", SystemLanguage::Unknown},
        {"C", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), expected) << locale;
}

TEST(Device, CurrentCanBeReplacedAndRestored) {
    struct Fixed : Device {
        int GetSystemLanguage() const override { return SystemLanguage::Ukrainian; }
    };
    Device::SetCurrent(std::make_unique<Fixed>());
    EXPECT_EQ(Device::Current().GetSystemLanguage(), SystemLanguage::Ukrainian);
    // Null brings back a default device rather than leaving none: Current is used right after.
    Device::SetCurrent(nullptr);
    EXPECT_TRUE(Device::Current().IsMobilePlatform());
}

TEST(ParseFloat, TakesWholeDecimalNumbersOnly) {
    // A minus sign is taken but a plus sign is not, and a number must fill the text from its first
    // character to its last. 1e999 is too large for a float and gives no value, not infinity.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1", 1.0f},
        {"-0.5", -0.5f},
        {".25", 0.25f},
        {"1e3", 1000.0f},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.5x", std::nullopt},
        {" 1", std::nullopt},
        {"+1", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseFloat(text), expected) << '"' << text << '"';
}

TEST(FileTime, ConvertsBothWays) {
    // 2026-12-23 00:00:00 UTC is 1797984000 seconds after the Unix epoch.
    const auto t = std::chrono::system_clock::time_point(std::chrono::seconds(1797984000));
    const std::int64_t fileTime = ToFileTime(t);
    // File times count steps of 100 ns from 1601, ten million to the second; the added constant is
    // the span from 1601 to 1970. The sum here is 134424576000000000.
    EXPECT_EQ(fileTime, 1797984000LL * 10'000'000 + 116'444'736'000'000'000LL);
    EXPECT_EQ(FromFileTime(fileTime), t);
}

TEST(Log, SinksReceiveLinesUntilRemoved) {
    DravikTest::LogCapture capture;
    Log::Warning("first");
    std::vector<std::string> extra;
    // The view is copied into a string, as the text is needed after the call.
    const int id = Log::AddSink([&](LogLevel, std::string_view text) { extra.emplace_back(text); });
    Log::Info("second");
    Log::RemoveSink(id);
    Log::Error("third");
    EXPECT_EQ(extra, std::vector<std::string>{"second"});
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[2].text, "third");
}

// A frame's share of work spread over frames: a fixed number of steps where runs must repeat, else a
// time, with one step at least however slow a step is.
TEST(WorkSlice, GivesAFrameItsStepsOrItsTimeAndStopsWhenTheWorkIsDone) {
    int steps = 0;
    // Makes a step that reports the work done on call number last; the count outside shows how
    // many calls a run made.
    const auto counting = [&steps](int last) {
        return [&steps, last] { return ++steps == last; };
    };
    EXPECT_FALSE(Engine::WorkSlice::Run(counting(100)));
    EXPECT_EQ(steps, Engine::WorkSlice::DEFAULT_STEPS) << "steps by default";
    steps = 0;
    EXPECT_TRUE(Engine::WorkSlice::Run(counting(2)));
    EXPECT_EQ(steps, 2) << "nothing more once the work is done";

    Engine::WorkSlice::GiveSteps(3);
    steps = 0;
    Engine::WorkSlice::Run(counting(100));
    EXPECT_EQ(steps, 3);

    Engine::WorkSlice::GiveTime(std::chrono::milliseconds(1));
    steps = 0;
    const auto slow = [&steps] {
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return false;
    };
    // The time is up after the first 5 ms step, and this work never reports being done, so Run
    // returns false.
    EXPECT_FALSE(Engine::WorkSlice::Run(slow));
    EXPECT_EQ(steps, 1) << "a step longer than the share is the frame's only one";
    steps = 0;
    const auto started = std::chrono::steady_clock::now();
    // So many steps cannot be done within 1 ms, so it is the time that ends this run.
    Engine::WorkSlice::Run(counting(1 << 30));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1));
    EXPECT_GT(steps, 1) << "quick steps go on while the share lasts";
    // The share is global: later tests count on the default.
    Engine::WorkSlice::GiveSteps(Engine::WorkSlice::DEFAULT_STEPS);
}
