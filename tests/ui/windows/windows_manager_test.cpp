/*
 * Checks the window manager with stub windows that only record how they were configured. The tests
 * show and hide windows through the manager, then compare the two records it keeps: the table of
 * open windows by type, and the stack of types that the Back key consults. The stubs write to the
 * fixture's journal through a static pointer, which the constructor sets and the destructor
 * clears, so the pointer is set only while a fixture is alive.
 */
#include "ui/windows/windows_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/device.h"
#include "engine/toolkit/sound/recording_output.h"
#include "engine/toolkit/widgets/mask.h"
#include "engine/world_fixture.h"
#include "game/sounds_manager.h"
#include "support/test_support.h"
#include "ui/windows/ui_window_base.h"

using namespace DravikGame;
using namespace DravikGame::UI;
using Engine::GameObject;

namespace {

// A window that writes down how it was configured and closed.
struct TestWindow : SimplePopup {
    // Static because the templates create the windows inside the manager, where a test cannot hand
    // one a journal. While it is null, Init records nothing.
    static inline std::vector<std::string>* journal = nullptr;
    std::string text;
    void Init(const WindowConfig& cfg) override {
        SimplePopup::Init(cfg);
        // InfoData is read only when the type says the configuration holds one. InfoData with
        // "no_ads" is recorded as "init INFO no_ads", a plain MENU as "init MENU default".
        text = cfg.wType == WindowType::INFO ? cfg.Get<InfoData>().text : "default";
        if (journal) journal->push_back("init " + WindowTypeName(cfg.wType) + " " + text);
    }
};

// The returned function creates a new object under the given parent on each call. It captures the
// flag by value because it is called after this function has returned.
Engine::Template TestWindowTemplate(bool backClosable = true) {
    return [backClosable](GameObject& parent) -> GameObject& {
        GameObject& root = parent.world().CreateObject("window", &parent);
        root.AddComponent<TestWindow>().isBackBtnClosable = backClosable;
        return root;
    };
}

class WindowsManagerTest : public DravikTest::WorldTest {
protected:
    WindowsManagerTest() {
        WindowsManager::ResetStatics();
        SoundsManager::ResetStatics();
        TestWindow::journal = &journal;
        GameObject& scene = world.CreateObject("Main");
        scene.transform().Stretch();
        GameObject& popups = world.CreateObject("Popups", &scene);
        manager = &scene.AddComponent<WindowsManager>();
        manager->popupsRoot = &popups;
        for (WindowType type : {WindowType::MENU, WindowType::AI_SELECT, WindowType::INFO, WindowType::ALERT})
            manager->windows.push_back({type, TestWindowTemplate()});
        // The one entry whose window refuses the Back key.
        manager->windows.push_back({WindowType::RES_WIN_VS_AI, TestWindowTemplate(false)});
        // This type is listed but its template is empty, which is a different failure from a type
        // with no entry at all.
        manager->windows.push_back({WindowType::STATS, {}});
        auto out = std::make_unique<Engine::RecordingOutput>();
        output = out.get();
        Engine::AudioOutput::SetCurrent(std::move(out));
        auto& sounds = world.CreateObject("Sounds").AddComponent<SoundsManager>();
        sounds.soundsList = {{SoundType::CLICK, {Engine::Sound::FromClip("click", {})}}};
    }
    ~WindowsManagerTest() override {
        // The journal member is destroyed before the base class, so the pointer is cleared first
        // and no window can write to a dead vector.
        TestWindow::journal = nullptr;
        Engine::AudioOutput::SetCurrent(nullptr);
        Engine::Device::SetCurrent(nullptr);
        WindowsManager::ResetStatics();
        SoundsManager::ResetStatics();
    }
    // Runs no frame, so a test can look at a window exactly as ShowWindow leaves it.
    void Show(WindowType type) { manager->ShowWindow(WindowConfig::OfType(type)); }
    void Back() {
        world.QueueInput(Engine::KeyDown{Engine::KeyCode::Escape});
        Frames(1);
    }
    // The types come in the table's iteration order, which need not be the order of opening;
    // WindowsStack gives that.
    std::vector<WindowType> Open() const {
        std::vector<WindowType> types;
        for (const auto& [type, object] : manager->OpenedWindows())
            types.push_back(type);
        return types;
    }
    TestWindow* Window(WindowType type) const {
        auto found = manager->OpenedWindows().find(type);
        return found == manager->OpenedWindows().end() ? nullptr : found->second->GetComponent<TestWindow>();
    }

    std::vector<std::string> journal;
    WindowsManager* manager = nullptr;
    Engine::RecordingOutput* output = nullptr;
};

}  // namespace

TEST_F(WindowsManagerTest, ShowCopiesTheTemplateNamedAfterItsTypeAndHandsItTheConfiguration) {
    manager->ShowWindow(InfoData{.text = "no_ads"});
    Show(WindowType::MENU);
    // An ASSERT, because the lookups with at() below would throw if INFO had not opened.
    ASSERT_EQ(manager->WindowsStack(), (std::vector<WindowType>{WindowType::INFO, WindowType::MENU}));
    EXPECT_EQ(journal, (std::vector<std::string>{"init INFO no_ads", "init MENU default"}));
    EXPECT_EQ(manager->OpenedWindows().at(WindowType::INFO)->name(), "INFO");
    EXPECT_EQ(manager->OpenWindowsInDrawOrder(),
              (std::vector<WindowType>{WindowType::INFO, WindowType::MENU}));
}

TEST_F(WindowsManagerTest, WindowsFadeAndGrowInEvenWhileGameTimeStandsStill) {
    // Scaled time does not advance at zero, so reaching full alpha and size within 12 frames shows
    // that the animation does not depend on it.
    Engine::Time::timeScale = 0.0f;
    Show(WindowType::MENU);
    GameObject& window = *manager->OpenedWindows().at(WindowType::MENU);
    auto* group = window.GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_LT(window.transform().scale.x, 1.0f);
    Frames(12);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(window.transform().scale, (Engine::Vector2{1, 1}));
}

TEST_F(WindowsManagerTest, MissingEntriesAndTemplatesLogTheTypeAndChangeNothing) {
    DravikTest::LogCapture log;
    // Three ways to fail: RATING_INFO has no entry, STATS has an empty template, and a default
    // configuration has the type NONE.
    Show(WindowType::RATING_INFO);
    Show(WindowType::STATS);
    manager->ShowWindow(WindowConfig());
    EXPECT_TRUE(log.Contains("Cannot find window type <RATING_INFO> or type is incorrect!"));
    EXPECT_TRUE(log.Contains("<STATS> or type is incorrect!"));
    EXPECT_TRUE(log.Contains("<NONE>"));
    EXPECT_TRUE(manager->OpenedWindows().empty());
    EXPECT_TRUE(manager->WindowsStack().empty());
}

TEST_F(WindowsManagerTest, HidingInReverseOrderEmptiesBothTables) {
    Show(WindowType::MENU);
    Show(WindowType::AI_SELECT);
    manager->HideWindow(WindowType::AI_SELECT);
    manager->HideWindow(WindowType::MENU);
    // The repeated call checks that hiding a window that is already closed does no harm.
    manager->HideWindow(WindowType::MENU);
    EXPECT_TRUE(manager->OpenedWindows().empty());
    EXPECT_TRUE(manager->WindowsStack().empty());
    // The tables are empty at once, but the object lives until the frame ends, so a frame must
    // pass before the search.
    Frames(1);
    EXPECT_EQ(world.FindObject("MENU"), nullptr) << "destroyed at the end of the frame";
}

TEST_F(WindowsManagerTest, HidingOutOfOrderLeavesTheStackHoldingAClosedType) {
    Show(WindowType::MENU);
    Show(WindowType::AI_SELECT);
    // Hiding takes MENU out of the table but the top entry, AI_SELECT, off the stack. That leaves
    // AI_SELECT open with MENU on the stack, and hiding AI_SELECT later removes that last entry.
    manager->HideWindow(WindowType::MENU);
    EXPECT_EQ(Open(), std::vector<WindowType>{WindowType::AI_SELECT});
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::MENU});
    Back();
    EXPECT_EQ(Open(), std::vector<WindowType>{WindowType::AI_SELECT}) << "the top type is not open: nothing";
    manager->HideWindow(WindowType::AI_SELECT);
    EXPECT_TRUE(manager->OpenedWindows().empty());
    EXPECT_TRUE(manager->WindowsStack().empty());
}

TEST_F(WindowsManagerTest, BackKeyClosesTheTopWindowWithItsCloseCallback) {
    int closed = 0;
    manager->ShowWindow(MenuData{.closeCb = [&] {
        ++closed;
        // The closing window is already out of the tables.
        EXPECT_TRUE(manager->OpenedWindows().empty());
        // This would be refused as already open if MENU were still in the table when the callback
        // runs.
        Show(WindowType::MENU);
    }});
    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Open(), std::vector<WindowType>{WindowType::MENU}) << "the callback may reopen the same type";
    // One click for the key press; reopening the window adds no sound.
    EXPECT_EQ(output->TakeNames(), std::vector<std::string>{"click"});
}

TEST_F(WindowsManagerTest, BackKeyIgnoresWindowsThatForbidItAndQuitsWithNoWindow) {
    Show(WindowType::RES_WIN_VS_AI);
    Back();
    EXPECT_EQ(Open(), std::vector<WindowType>{WindowType::RES_WIN_VS_AI});
    // A window that refuses Back also keeps the key from quitting; that happens only once no
    // window is open.
    EXPECT_FALSE(Engine::Device::Current().IsQuitRequested());
    manager->HideWindow(WindowType::RES_WIN_VS_AI);
    Back();
    EXPECT_TRUE(Engine::Device::Current().IsQuitRequested());
}

TEST_F(WindowsManagerTest, ASecondShowOfAnOpenTypeIsRefused) {
    DravikTest::LogCapture log;
    Show(WindowType::MENU);
    Show(WindowType::MENU);
    EXPECT_EQ(manager->WindowsStack().size(), 1u);
    // One journal entry shows that the refused call never reached Init.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(log.Contains("already open"));
}

TEST_F(WindowsManagerTest, HideLogsTheWindowsThatStayOpen) {
    DravikTest::LogCapture log;
    Show(WindowType::MENU);
    Show(WindowType::INFO);
    manager->HideWindow(WindowType::INFO);
    // The key is the type and the value the object's name, which the manager sets to the type's
    // name, so both read MENU.
    EXPECT_TRUE(log.Contains("Dict: Key = MENU, Value = MENU"));
}
