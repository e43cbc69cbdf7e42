/*
 * Tests the shell around the game at two levels. Most tests run the app inside the test process,
 * feed it script lines, and read its answers back as JSON or look into its world directly; the
 * last ones start the real binary through Process and see only its pipes and exit code. The state
 * command hands over what was logged or sent since the previous one, so a test may call it once
 * just to empty the record. The language, the data folder and the device are shared by the whole
 * process, so tests set what they rely on, and some put it back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/desktop/dravik_app.h"
#include "app/scenario.h"
#include "engine/backends/headless/headless_platform.h"
#include "engine/backends/headless/script_runner.h"
#include "engine/base/device.h"
#include "engine/platform/picture/picture_codec.h"
#include "engine/platform/storage/data_folder.h"
#include "engine/standins/analytics/analytics_service.h"
#include "engine/toolkit/localization/localization.h"
#include "engine/toolkit/widgets/text.h"
#include "game/preloader.h"
#include "game/sounds_manager.h"
#include "model/data/gdata.h"
#include "support/temp_dir.h"
#include "ui/windows/ui_window_base.h"
#include "ui/windows/windows_manager.h"

using namespace DravikGame;
using namespace DravikGame::App;
using Json = nlohmann::ordered_json;

TEST(AppOptionsTest, FlagsAreCheckedAndBadOnesRefused) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        Variant variant;
    };
    // A flag needs its value, an empty folder name is refused, and --headless and --script are
    // accepted only together. --help does not end the check: the unknown flag after it is still
    // refused.
    const Case cases[] = {
        {{}, true, Variant::Mobile},
        {{"--variant", "web"}, true, Variant::Web},
        {{"--variant", "vk", "--data-dir", "/tmp/d"}, true, Variant::VK},
        {{"--headless", "--variant", "ok", "--script", "-"}, true, Variant::OK},
        {{"--help", "--bogus-after"}, false, Variant::Mobile},
        {{"--bogus"}, false, Variant::Mobile},
        {{"--variant", "desktop"}, false, Variant::Mobile},
        {{"--variant"}, false, Variant::Mobile},
        {{"--data-dir", ""}, false, Variant::Mobile},
        {{"--script", "x.txt"}, false, Variant::Mobile},
        {{"--headless"}, false, Variant::Mobile},
    };
    for (const Case& c : cases) {
        const ParsedArguments parsed = ParseArguments(c.args);
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(parsed.error.empty(), c.ok) << joined << "-> " << parsed.error;
        // The variant of a refused row is a filler and is not compared.
        if (c.ok) {
            EXPECT_EQ(parsed.options.variant, c.variant) << joined;
        }
    }
    EXPECT_EQ(ParseArguments({"--data-dir", "/tmp/d"}).options.dataDir, "/tmp/d");
    EXPECT_TRUE(ParseArguments({"--version"}).options.version);
}

namespace {

// A window for the scenario: the window manager's mechanism with a template of the test's own.
Engine::GameObject& TestWindowTemplate(Engine::GameObject& parent) {
    Engine::GameObject& root = parent.world().CreateObject("window", &parent);
    root.transform().Stretch();
    root.AddComponent<UI::SimplePopup>();
    return root;
}

// Gives the shared fixture a name in this file, which TEST_F also uses as the suite name. The
// inherited constructors keep its default variant.
struct Scenario : DravikTest::Scenario {
    using DravikTest::Scenario::Scenario;
};

}  // namespace

TEST_F(Scenario, LoadingScreenOpensTheGameScreenAndTheBackKeyClosesAWindow) {
    ASSERT_TRUE(ready);
    // One frame is enough to see the loading screen but not to finish it, so both sides of the
    // change can be checked.
    Run("frames 1");
    EXPECT_NE(app->world().FindObject("Preloader"), nullptr);
    Run("wait 0.5");
    EXPECT_EQ(app->world().FindObject("Preloader"), nullptr) << "the loading screen destroys itself";
    ASSERT_NE(app->world().FindObject(Preloader::PORTRAIT_SCENE), nullptr);
    EXPECT_EQ(State()["windows"], Json::array());

    // Swaps in the test's own template, so the menu button goes through the real window manager
    // but opens a bare popup.
    UI::WindowsManager::Instance()->windows = {{UI::WindowType::MENU, TestWindowTemplate}};
    Run("press OnMenuClick");
    const Json opened = State();
    EXPECT_EQ(opened["windows"], Json::array({"MENU"}));
    // The same key does two things in turn: with a window open it closes that window and asks for
    // no quit, and only with none left does it end the app.
    Run("key escape");
    const Json closed = State();
    EXPECT_EQ(closed["windows"], Json::array());
    EXPECT_FALSE(Engine::Device::Current().IsQuitRequested());
    Run("key escape");
    EXPECT_TRUE(app->script().Quit()) << "back with no window open quits";
}

TEST_F(Scenario, TheGameScreenHasAClipForEverySoundMadeOnlyWhenPlayed) {
    ASSERT_TRUE(ready);
    Run("wait 0.5");
    SoundsManager* sounds = SoundsManager::Instance();
    ASSERT_NE(sounds, nullptr);
    for (SoundType type : {SoundType::CLICK, SoundType::WIN, SoundType::LOSE, SoundType::HINT,
                           SoundType::REVERT, SoundType::DRAW})
        EXPECT_EQ(sounds->GetCount(type), 1) << static_cast<int>(type);
    // ADD has four clips, numbered from 0, so index 3 below plays the last one and is reported as
    // add3.
    EXPECT_EQ(sounds->GetCount(SoundType::ADD), 4);
    EXPECT_EQ(sounds->backSounds.size(), 3u);
    EXPECT_FALSE(sounds->backSounds[0]->IsReady()) << "nothing synthesised before it is needed";
    sounds->PlaySound(SoundType::ADD, 3);
    EXPECT_EQ(State()["sounds"], Json::array({"add3"}));
}

TEST_F(Scenario, StateReportsTheLogSinceThePreviousState) {
    ASSERT_TRUE(ready);
    Run("wait 0.5");
    // Drops the lines written while the app started, so that the log below holds exactly the two
    // from the presses.
    State();
    // A window type without its template, for a log line.
    UI::WindowsManager::Instance()->windows = {{UI::WindowType::MENU, {}}};
    Run("press OnSettingsClick");
    Run("press OnMenuClick");
    const Json state = State();
    ASSERT_EQ(state["log"].size(), 2u);
    EXPECT_EQ(state["log"][0]["text"], "Cannot find window type <SETTINGS> or type is incorrect!");
    EXPECT_EQ(state["log"][1]["text"], "Cannot find window template for type <MENU> or type is incorrect!");
    EXPECT_EQ(State()["log"], Json::array());
}

TEST_F(Scenario, TextsFollowTheLanguageAndAnalyticsReachTheState) {
    ASSERT_TRUE(ready);
    Run("wait 0.5");
    // The same text object is read throughout: it changes in place when the language does, without
    // the screen being built again.
    const auto* line =
        app->world().FindObject("StartGameText")->FindInChildren("Line")->GetComponent<Engine::Text>();
    // A first run takes the system's language, which is Russian for anything but English and Ukrainian.
    Engine::Localization::Current().SetCurrentLanguage("English");
    const std::string english = line->GetText();
    // With a missing translation this compares against a question mark, so the test fails instead
    // of reading an empty optional.
    EXPECT_EQ(english, Engine::Localization::Current().Translate("start_game_text").value_or("?"));
    Engine::Localization::Current().SetCurrentLanguage("Russian");
    EXPECT_NE(line->GetText(), english);
    Engine::Localization::Current().SetCurrentLanguage("English");
    EXPECT_EQ(line->GetText(), english);

    // Empties the record of analytics events too, so that only the event sent below is reported.
    State();
    Engine::AnalyticsService::Current()->SendEvent("game_opened_android", {{"first", true}});
    EXPECT_EQ(State()["analytics"],
              Json::parse(R"([{"name": "game_opened_android", "params": {"first": true}}])"));
}

TEST(DataDirTest, TheFlagPointsThePlayersFolderThere) {
    const DravikTest::TempDir dir;
    // The folder does not exist yet, and its name has a space in it, so the path must be taken as
    // one piece.
    const auto folder = dir / "players data";
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    std::ostringstream out;
    DravikApp app(options);
    Engine::Log::SetConsoleEnabled(false);
    ASSERT_TRUE(app.OpenHeadless(out));
    Engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(Engine::DataFolder::Current().Root(), folder);
    // The root set through the flag is global and lies in a temporary folder, so it is cleared for
    // the tests that follow.
    Engine::DataFolder::SetCurrentRoot({});
}

TEST_F(Scenario, ScreenshotWritesTheCanvasAsAPngFile) {
    ASSERT_TRUE(ready);
    const DravikTest::TempDir pictures;
    Run("screenshot " + (pictures / "screen.png").string());
    const std::string png = DravikTest::ReadFile(pictures / "screen.png");
    // The string serves as a byte buffer: the length comes from size(), as PNG data holds zero
    // bytes that would end a C string early.
    const auto picture =
        Engine::DecodePicture(std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 1080);
    EXPECT_EQ(picture->height, 1920);
    // No frame runs between the screenshot and this capture, so the two can be compared byte for
    // byte.
    const Engine::Bitmap screen = app->headless().Capture(app->world());
    EXPECT_EQ(picture->rgba, screen.rgba) << "the file holds the screen as it is";

    std::string error;
    // The missing folder is not created: the command fails and its error names the full path.
    EXPECT_FALSE(app->script().Execute("screenshot " + (pictures / "missing" / "x.png").string(), error));
    EXPECT_EQ(error, "cannot write " + (pictures / "missing" / "x.png").string());
}

TEST_F(Scenario, BadLinesStopTheScriptWithExitCodeTwo) {
    ASSERT_TRUE(ready);
    for (const std::string line : {"jump 3", "frames -1", "frames x", "tap 10", "wait 1 2", "focus maybe",
                                   "key hyperspace", "press Nothing", "drag 1 2 3 4"}) {
        std::istringstream script("frames 1\n" + line + "\nstate\n");
        std::ostringstream err;
        EXPECT_EQ(app->RunScript(script, err), 2) << line;
        EXPECT_NE(err.str().find("script line 2"), std::string::npos) << err.str();
    }
    EXPECT_EQ(out.str(), "") << "nothing after the bad line ran";
}

namespace {
// The variant is fixed in the constructor because TEST_F makes its fixture without arguments.
struct LandscapeScenario : DravikTest::Scenario {
    LandscapeScenario() : DravikTest::Scenario(Variant::Web) {}
};
}  // namespace

TEST_F(LandscapeScenario, WebVariantsLoadTheLandscapeScreen) {
    ASSERT_TRUE(ready);
    Run("wait 0.5");
    EXPECT_NE(app->world().FindObject(Preloader::LANDSCAPE_SCENE), nullptr);
    EXPECT_EQ(app->world().referenceSize, (Engine::Vector2{1920, 1080}));
    EXPECT_FALSE(Engine::Device::Current().IsMobilePlatform());
}

TEST(VariantTest, EachVariantSetsItsSwitchesAndTheServerAddressIsASetting) {
    struct Case {
        Variant variant;
        bool isVK, isOK;
    };
    const Case cases[] = {{Variant::Mobile, false, false},
                          {Variant::Web, false, false},
                          {Variant::VK, true, false},
                          {Variant::OK, false, true}};
    // Set before the first app is made, since the address is looked for in the environment; the
    // last argument replaces a value that is already there.
    setenv("DRAVIK_BASE_APP_URL", "http://127.0.0.1:9/game/", 1);
    for (const Case& c : cases) {
        AppOptions options;
        options.headless = true;
        options.variant = c.variant;
        // A new app for each row, gone at the end of the loop body. The switches are static, so
        // the OK row after VK also proves that isVK is set back to false.
        DravikApp app(options);
        ASSERT_TRUE(app.OpenHeadless(std::cout));
        EXPECT_EQ(GData::isVK, c.isVK);
        EXPECT_EQ(GData::isOK, c.isOK);
        EXPECT_EQ(GData::BaseAppUrl, "http://127.0.0.1:9/game/");
    }
    unsetenv("DRAVIK_BASE_APP_URL");
    // The device is global as well and is cleared once the last app has gone.
    Engine::Device::SetCurrent(nullptr);
}

namespace {

// Runs the dravik binary with its standard streams on pipes; standard error goes with the output
// when asked, else nowhere.
class Process {
public:
    // Forks, and in the child puts the pipe ends in place of the standard streams before the
    // binary replaces it. The parent keeps the write end of the input and the read end of the
    // output.
    explicit Process(std::vector<std::string> args, bool withErrors = false) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            dup2(withErrors ? out[1] : open("/dev/null", O_WRONLY), 2);
            // The child lets go of the parent's ends. If it kept the write end of its own input,
            // it would wait for an end of input that cannot come.
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            // By convention argv[0] is the program itself. argv only points into the strings of
            // args, so args must not change once the pointers are taken, and execv needs the
            // closing null.
            args.insert(args.begin(), DRAVIK_BINARY);
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(DRAVIK_BINARY, argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffered output
            // copied from the test process; 127 is the shell's code for a command not found.
            _exit(127);
        }
        // The parent lets go of the child's ends. With the write end of the output still open
        // here, reading would not see the end of output when the child exits.
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
    }
    ~Process() {
        if (input_ >= 0) close(input_);
        close(output_);
        if (pid_ > 0) Wait();
    }
    void Write(const std::string& text) {
        // Expects the whole text to go out in one write, which holds for the short scripts used
        // here.
        EXPECT_EQ(write(input_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // One line of output, or empty after 10 s without one.
    std::string ReadLine() {
        std::string line;
        char c;
        while (true) {
            pollfd waiting{output_, POLLIN, 0};
            // Reads byte by byte, so nothing past the line end is taken and the next call starts
            // at the next line. The 10 s count anew for each byte. A timeout, the end of output
            // and an empty line all return what was gathered so far, so an empty result does not
            // tell them apart.
            if (poll(&waiting, 1, 10000) <= 0 || read(output_, &c, 1) != 1 || c == '\n') return line;
            line += c;
        }
    }
    int Wait() {
        // Closing the input first lets a game that reads its script from there come to an end;
        // otherwise both sides could wait for each other.
        if (input_ >= 0) close(input_), input_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        // Marks the child as collected, so that the destructor does not wait for it a second time.
        pid_ = -1;
        // A child ended by a signal has no exit code and gives -1, which no expected code matches.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    // -1 stands for a descriptor that is not open.
    int input_ = -1, output_ = -1;
};

}  // namespace

TEST(DravikBinaryTest, BadFlagsExitWithTwoAndHelpWithZero) {
    EXPECT_EQ(Process({"--no-such-flag"}).Wait(), 2);
    EXPECT_EQ(Process({"--variant", "tv"}).Wait(), 2);
    Process help({"--help"});
    // rfind from position 0 can match only at the start, so this asks whether the line begins with
    // the text.
    EXPECT_EQ(help.ReadLine().rfind("Usage: dravik", 0), 0u);
    EXPECT_EQ(help.Wait(), 0);
}

TEST(DravikBinaryTest, ScriptFromStandardInputAnswersEachStateAtOnce) {
    const DravikTest::TempDir data;
    Process game({"--headless", "--data-dir", data.Path().string(), "--script", "-"});
    // The input stays open after this write, so the answer has to be written out at once and not
    // kept in a buffer until the game ends.
    game.Write("wait 0.5\nstate\n");
    const std::string first = game.ReadLine();
    ASSERT_FALSE(first.empty()) << "the state line came before the input ended";
    EXPECT_EQ(Json::parse(first)["windows"], Json::array({"TUTORIAL"})) << "a first run teaches the game";
    game.Write("frames 2\nstate\nquit\n");
    // The frame number rises between the two answers, which shows that the same game went on while
    // it waited for input.
    EXPECT_GT(Json::parse(game.ReadLine())["frame"].get<int>(), Json::parse(first)["frame"].get<int>());
    EXPECT_EQ(game.Wait(), 0);
}

// Two games on one data folder would write the same save files: the second says which folder is in use
// and ends with 3, and leaves the folder to the first.
TEST(DravikBinaryTest, ASecondGameOnTheSameDataFolderSaysSoAndEnds) {
    const DravikTest::TempDir data;
    const std::vector<std::string> args = {"--headless", "--data-dir", data.Path().string(), "--script", "-"};
    Process first(args);
    first.Write("frames 1\nstate\n");
    // The answer proves that the first game is up and holds the folder before the second one
    // starts; without this wait either could come first.
    ASSERT_FALSE(first.ReadLine().empty());

    Process second(args, /*withErrors=*/true);
    std::string message;
    // Standard error comes through the same pipe here, so other lines may precede the message. The
    // loop ends once a line with "in use" is found, or at an empty line, which also stands for the
    // end of output.
    for (std::string line = second.ReadLine(); !line.empty() && message.empty(); line = second.ReadLine())
        if (line.find("in use") != std::string::npos) message = line;
    EXPECT_NE(message.find(data.Path().string()), std::string::npos) << message;
    EXPECT_EQ(second.Wait(), 3);

    first.Write("frames 2\nstate\nquit\n");
    EXPECT_FALSE(first.ReadLine().empty()) << "the first game plays on";
    EXPECT_EQ(first.Wait(), 0);
    // Started only after Wait has returned for the first game, so the folder has surely been given
    // up by then.
    Process third(args);
    third.Write("quit\n");
    EXPECT_EQ(third.Wait(), 0) << "once the first has ended the folder is free";
}
