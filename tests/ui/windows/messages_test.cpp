#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/windows/messages/alert_popup.h"
#include "ui/windows/messages/message_templates.h"
#include "ui/windows/ui_window_base.h"
#include "window_fixture.h"

using namespace DravikGame::UI;

namespace {

class Messages : public DravikTest::WindowTest {
protected:
    Messages()
        : WindowTest({{WindowType::ALERT, AlertPopupTemplate}, {WindowType::INFO, InfoPopupTemplate}}) {}

    WindowConfigBuilder Alert(std::vector<std::string>& journal) {
        return std::move(WindowConfigBuilder(WindowType::ALERT)
                             .AddCb("yesCb", [&journal] { journal.push_back("yes"); })
                             .AddCb("noCb", [&journal] { journal.push_back("no"); })
                             .AddCb("closeCb", [&journal] { journal.push_back("close"); }));
    }
    Engine::Vector2 BoxSize(WindowType type) const { return Part(type, "Card")->transform().SizeDelta(); }
};

}  // namespace

TEST_F(Messages, AlertYesRunsOnlyItsCallbackAndNoClosesBeforeItsOwn) {
    struct Case {
        const char* answer;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"OnOKButtonClick", {"yes"}}, Case{"OnCloseButtonClick", {"close", "no"}},
                          Case{"back", {"close", "no"}}}) {
        std::vector<std::string> journal;
        Show(Alert(journal).Build());
        if (std::string(c.answer) == "back")
            Back();
        else
            Press(WindowType::ALERT, c.answer);
        EXPECT_EQ(journal, c.expected) << c.answer;
        EXPECT_FALSE(IsOpen(WindowType::ALERT)) << c.answer;
        EXPECT_EQ(sounds->TakeNames(), std::vector<std::string>{"click"}) << c.answer;
        Frames(1);
    }
}

TEST_F(Messages, AlertTakesItsTextsFromTheDataAndCanDoWithoutTitle) {
    std::vector<std::string> journal;
    Show(Alert(journal)
             .AddData("text", "save_will_be_deleted")
             .AddData("okText", "delete")
             .AddData("cancelText", "back")
             .AddData("withoutTitle", true)
             .Build());
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Text"), "save_will_be_deleted");
    EXPECT_EQ(TextIn(WindowType::ALERT, "Text"), Translate("save_will_be_deleted"));
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "OnOKButtonClick"), "delete");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "OnCloseButtonClick"), "back");
    EXPECT_EQ(Part(WindowType::ALERT, "Title"), nullptr);
    const Engine::Vector2 frame = Part(WindowType::ALERT, "Text")->transform().SizeDelta();
    EXPECT_EQ(frame.y, AlertPopup::TEXT_HEIGHT_WITHOUT_TITLE);
    EXPECT_EQ(frame.x, 780) << "the width stays";
}

TEST_F(Messages, AlertWithoutDataShowsTheTemplateTexts) {
    std::vector<std::string> journal;
    Show(Alert(journal).Build());
    EXPECT_NE(Part(WindowType::ALERT, "Title"), nullptr);
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Title"), "attention");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Text"), "game_will_be_lost");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "OnOKButtonClick"), "yes");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "OnCloseButtonClick"), "no");
}

TEST_F(Messages, AlertWithoutCallbacksWarnsAndOnlyCloses) {
    DravikTest::LogCapture log;
    Show(WindowConfig(WindowType::ALERT));
    EXPECT_TRUE(log.Contains("AlertPopup: callback data is empty"));
    Press(WindowType::ALERT, "OnOKButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::ALERT));
}

TEST_F(Messages, AnAnswerThatOpensAWindowLeavesItOnTopOfTheStack) {
    // Without this order the manager would pop the new window's type, and the back key would
    // quit the game under an open window.
    Show(WindowConfigBuilder(WindowType::ALERT)
             .AddCb("yesCb", [this] { manager->ShowWindow(WindowConfig(WindowType::INFO)); })
             .Build());
    Press(WindowType::ALERT, "OnOKButtonClick");
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::INFO});
    Back();
    EXPECT_FALSE(IsOpen(WindowType::INFO));
    EXPECT_FALSE(Engine::Device::Current().IsQuitRequested());
}

TEST_F(Messages, InfoBoxSizeTextAndButtonFollowTheData) {
    struct Case {
        const char* name;
        WindowConfig cfg;
        Engine::Vector2 size;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"no data", WindowConfig(WindowType::INFO), {1360, 670}, "ads_blocked", true},
        {"text only",
         WindowConfigBuilder(WindowType::INFO).AddData("text", "empty_name").Build(),
         {1240, 500},
         "empty_name",
         true},
        {"sized",
         WindowConfigBuilder(WindowType::INFO).AddData("width", 1000).AddData("height", 400).Build(),
         {1000, 400},
         "ads_blocked",
         true},
        {"without OK",
         WindowConfigBuilder(WindowType::INFO).AddData("text", "no_ads").AddData("okEnabled", false).Build(),
         {1240, 500},
         "no_ads",
         false},
    };
    for (const Case& c : cases) {
        Show(c.cfg);
        EXPECT_EQ(BoxSize(WindowType::INFO), c.size) << c.name;
        EXPECT_EQ(PhraseIn(WindowType::INFO, "Text"), c.text) << c.name;
        EXPECT_EQ(Part(WindowType::INFO, "OnCloseButtonClick") != nullptr, c.ok) << c.name;
        if (!c.ok) {
            const auto& frame = Part(WindowType::INFO, "Text")->transform();
            EXPECT_EQ(frame.offsetMin, (Engine::Vector2{40, 20})) << c.name;
            EXPECT_EQ(frame.offsetMax, (Engine::Vector2{-40, -20})) << c.name;
        }
        manager->HideWindow(WindowType::INFO);
        Frames(1);
    }
}

TEST_F(Messages, InfoOkClosesWithTheCloseCallback) {
    int closed = 0;
    Show(WindowConfigBuilder(WindowType::INFO).AddCb("closeCb", [&] { ++closed; }).Build());
    Press(WindowType::INFO, "OnCloseButtonClick");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOpen(WindowType::INFO));
}

TEST_F(Messages, ABoxWiderThanTheScreenIsScaledToFitIt) {
    Show(WindowConfig(WindowType::INFO));
    const Engine::GameObject& box = *Part(WindowType::INFO, "Card");
    EXPECT_LT(box.transform().scale.x, 1.0f);
    EXPECT_LE(1360 * box.transform().scale.x, world.referenceSize.x - 2 * PopupFrame::CANVAS_MARGIN + 0.01f);
    manager->HideWindow(WindowType::INFO);
    Frames(1);
    Show(WindowConfigBuilder(WindowType::INFO).AddData("width", 900).AddData("height", 400).Build());
    EXPECT_EQ(Part(WindowType::INFO, "Card")->transform().scale, (Engine::Vector2{1, 1}));
}
