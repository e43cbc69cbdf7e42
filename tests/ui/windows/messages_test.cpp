/*
 * These tests open the alert and info boxes through the window fixture, press their buttons or the
 * back key, and read back the texts, box size, sounds and window stack. The callbacks given in the
 * data write to locals of the test, so a check can tell which answer ran. Loops that show the same
 * window again first close it and let a frame pass.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/windows/messages/message_templates.h"
#include "ui/windows/ui_window_base.h"
#include "window_fixture.h"

using namespace DravikGame::UI;

namespace {

// Registers just the two message windows with their real templates, so a callback in this suite
// can open an alert or an info box.
class Messages : public DravikTest::WindowTest {
protected:
    Messages()
        : WindowTest({{WindowType::ALERT, AlertPopupTemplate}, {WindowType::INFO, InfoPopupTemplate}}) {}

    // Both callbacks hold the journal by reference. The vector must therefore outlive the window
    // that was shown with this data, which is why each test declares it before the call to Show.
    AlertData Alert(std::vector<std::string>& journal) {
        return {.yesCb = [&journal] { journal.push_back("yes"); },
                .closeCb = [&journal] { journal.push_back("close"); }};
    }
    Engine::Vector2 BoxSize(WindowType type) const { return Part(type, "Card")->transform().SizeDelta(); }
};

}  // namespace

TEST_F(Messages, AlertYesRunsOnlyItsCallbackAndNoClosesTheUsualWay) {
    struct Case {
        const char* answer;
        std::vector<std::string> expected;
    };
    // "back" is no button name but a marker for the back key. Its row expects the same journal as
    // the close button: {"close"}, one click sound and a closed window.
    for (const Case& c :
         {Case{"OnOKButtonClick", {"yes"}}, Case{"OnCloseButtonClick", {"close"}}, Case{"back", {"close"}}}) {
        std::vector<std::string> journal;
        Show(Alert(journal));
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

// The text is replaced with a phrase key, so the key and its translation are checked separately.
// The title is left unset and falls back to the template's "attention".
TEST_F(Messages, AlertAsksTheQuestionOfItsData) {
    std::vector<std::string> journal;
    AlertData alert = Alert(journal);
    alert.text = "save_will_be_deleted";
    Show(alert);
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Text"), "save_will_be_deleted");
    EXPECT_EQ(TextIn(WindowType::ALERT, "Text"), Translate("save_will_be_deleted"));
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Title"), "attention");
}

TEST_F(Messages, AlertWithoutDataShowsTheTemplateTexts) {
    std::vector<std::string> journal;
    Show(Alert(journal));
    EXPECT_NE(Part(WindowType::ALERT, "Title"), nullptr);
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Title"), "attention");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "Text"), "game_will_be_lost");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "OnOKButtonClick"), "yes");
    EXPECT_EQ(PhraseIn(WindowType::ALERT, "OnCloseButtonClick"), "no");
}

// An alert with neither callback logs a warning while it opens, and its OK button must still close
// it rather than call an empty function.
TEST_F(Messages, AlertWithoutCallbacksWarnsAndOnlyCloses) {
    DravikTest::LogCapture log;
    Show(AlertData{});
    EXPECT_TRUE(log.Contains("AlertPopup: callback data is empty"));
    Press(WindowType::ALERT, "OnOKButtonClick");
    EXPECT_FALSE(IsOpen(WindowType::ALERT));
}

TEST_F(Messages, AnAnswerThatOpensAWindowLeavesItOnTopOfTheStack) {
    // Without this order the manager would pop the new window's type, and the back key would
    // quit the game under an open window.
    Show(AlertData{.yesCb = [this] { manager->ShowWindow(InfoData{}); }});
    Press(WindowType::ALERT, "OnOKButtonClick");
    EXPECT_EQ(manager->WindowsStack(), std::vector<WindowType>{WindowType::INFO});
    // One back press closes the info box and must not go further: the quit request stays unset
    // because a window was still on the stack to take the key.
    Back();
    EXPECT_FALSE(IsOpen(WindowType::INFO));
    EXPECT_FALSE(Engine::Device::Current().IsQuitRequested());
}

TEST_F(Messages, InfoBoxSizeAndTextFollowTheData) {
    struct Case {
        const char* name;
        InfoData data;
        Engine::Vector2 size;
    };
    // The first row leaves every field at its default, so it pins the default box of 1360 by 670
    // and an empty text. The last row changes the size alone and still expects an empty text.
    const Case cases[] = {
        {"no data", {}, {1360, 670}},
        {"a message", {.text = "empty_name", .width = 1240, .height = 500}, {1240, 500}},
        {"sized", {.width = 1000, .height = 400}, {1000, 400}},
    };
    for (const Case& c : cases) {
        Show(c.data);
        EXPECT_EQ(BoxSize(WindowType::INFO), c.size) << c.name;
        EXPECT_EQ(PhraseIn(WindowType::INFO, "Text"), c.data.text) << c.name;
        EXPECT_NE(Part(WindowType::INFO, "OnCloseButtonClick"), nullptr) << c.name;
        manager->HideWindow(WindowType::INFO);
        Frames(1);
    }
}

TEST_F(Messages, InfoOkClosesWithTheCloseCallback) {
    int closed = 0;
    Show(InfoData{.closeCb = [&] { ++closed; }});
    Press(WindowType::INFO, "OnCloseButtonClick");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsOpen(WindowType::INFO));
}

TEST_F(Messages, ABoxWiderThanTheScreenIsScaledToFitIt) {
    Show(InfoData{});
    const Engine::GameObject& box = *Part(WindowType::INFO, "Card");
    EXPECT_LT(box.transform().scale.x, 1.0f);
    // The drawn width is the layout width times the scale, and it must leave a margin on both
    // sides of the reference screen. The added 0.01 absorbs float rounding.
    EXPECT_LE(1360 * box.transform().scale.x, world.referenceSize.x - 2 * PopupFrame::CANVAS_MARGIN + 0.01f);
    manager->HideWindow(WindowType::INFO);
    Frames(1);
    // A box of 900 fits, so its scale must stay exactly 1: boxes are shrunk when needed but not
    // enlarged to fill the screen.
    Show(InfoData{.width = 900, .height = 400});
    EXPECT_EQ(Part(WindowType::INFO, "Card")->transform().scale, (Engine::Vector2{1, 1}));
}
