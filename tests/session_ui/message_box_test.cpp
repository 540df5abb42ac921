// The message box window: its layout for the text and the answer mask, the
// answers by label, one answer per call when boxes nest, and the closed-box
// answers.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <functional>

#include "app/commands/file_menu.h"
#include "app/session/frm_message.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "forms/forms_env.h"
#include "session_ui/message_test_env.h"
#include "platform/numbers.h"

namespace {

// Converts a count of pixels into the units the window reports, by multiplying by the
// twips-per-pixel ratio; with a ratio of 15, Px(16) is 240.
double Px(double n) { return n * platform::TwipsPerPixelX(); }

// Runs `action` on the newest message window once the box waits for it.
void WhileWaiting(std::function<void(FrmMessage&)> action) {
    // A zero-delay timer runs only when the event loop turns, which ShowMessageText does while it
    // waits for an answer, so the box already exists here. back() is the newest box, which the
    // nested tests below rely on. The ASSERT leaves only this lambda.
    QTimer::singleShot(0, [action] {
        const auto windows = session::OpenMessageWindows();
        ASSERT_FALSE(windows.empty());
        action(*windows.back());
    });
}

// Answers through the label's mouse-up handler, so the box takes the value of that label as its
// answer.
void Release(FrmMessage& box, int index) { box.labA(index).MouseUp(1, 0, 10, 10); }

class MessageBoxWindow : public fixtures::ProgramTest {
protected:
    // With no answerer set, ShowMessageText opens the real window. Clearing the recorded messages
    // lets tests that count them start from zero.
    void SetUp() override {
        msgtest::EnsureApp();
        session::SetMessageAnswerer({});
        session::RecordedMessages().clear();
    }
};

TEST_F(MessageBoxWindow, OneWordTextTakesTheMinimumWidthAndSitsCentredOnTheScreen) {
    int answer = 0;
    WhileWaiting([&](FrmMessage& box) {
        EXPECT_EQ(box.labMessage.Width(), Px(150));
        EXPECT_TRUE(box.labA(2).Visible());
        // The OK row is narrower than the text, so the text decides the width.
        EXPECT_LT(box.AnswerRowWidth(), Px(150));
        // 166 is the 150-pixel text plus 8 pixels of margin on each side, the same margins the
        // wide-row test checks.
        EXPECT_EQ(box.Width(), Px(166));
        EXPECT_EQ(box.labTop.Width(), box.Width());
        // Height stacks up as the bottom of the text, a 32-pixel gap, the answer row, and a
        // 16-pixel bottom margin.
        EXPECT_EQ(box.Height(), box.labMessage.Top() + box.labMessage.Height() + Px(32) + box.labA(0).Height() + Px(16));
        EXPECT_EQ(box.Alpha(), 220);
        EXPECT_TRUE(box.TopMost());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_NEAR(box.geometry().center().x(), screen.center().x(), 1);
        EXPECT_NEAR(box.geometry().center().y(), screen.center().y(), 1);
        Release(box, 2);
    });
    answer = session::ShowMessageText("Done", session::MsgOk);
    EXPECT_EQ(answer, session::MsgOk);
}

TEST_F(MessageBoxWindow, LongTextWrapsAtFourHundredPixelsAndGrowsDownwards) {
    const std::string longText =
        "The recording could not be read because the file ends before the number of seconds "
        "its header announces, so the previous session stays as it was.";
    double oneLine = 0;
    WhileWaiting([&](FrmMessage& box) {
        oneLine = box.labMessage.Height();
        Release(box, 2);
    });
    session::ShowMessageText("Short", session::MsgOk);

    WhileWaiting([&](FrmMessage& box) {
        EXPECT_TRUE(box.labMessage.WordWrap());
        EXPECT_EQ(box.labMessage.Width(), Px(400));
        EXPECT_GE(box.labMessage.Height(), 2 * oneLine);
        EXPECT_EQ(box.Width(), Px(416));
        Release(box, 2);
    });
    session::ShowMessageText(longText, session::MsgOk);
}

TEST_F(MessageBoxWindow, MaskElevenShowsYesNoCancelSixteenPixelsApartAndCentred) {
    WhileWaiting([&](FrmMessage& box) {
        // Mask 11 is 1+2+8, so it shows only Yes, No and Cancel (labels 0, 1 and 3). Label 2 (OK,
        // 4) and label 4 (Help, 16) stay hidden.
        for (int i : {2, 4}) EXPECT_FALSE(box.labA(i).Visible()) << i;
        platform::Label& yes = box.labA(0);
        platform::Label& no = box.labA(1);
        platform::Label& cancel = box.labA(3);
        for (platform::Label* l : {&yes, &no, &cancel}) {
            EXPECT_TRUE(l->Visible());
            EXPECT_EQ(l->Top(), box.labMessage.Top() + box.labMessage.Height() + Px(32));
        }
        EXPECT_EQ(yes.Caption(), "Yes");
        EXPECT_EQ(no.Caption(), "No");
        EXPECT_EQ(cancel.Caption(), "Cancel");
        EXPECT_NEAR(no.Left() - (yes.Left() + yes.Width()), Px(16), Px(1));
        EXPECT_NEAR(cancel.Left() - (no.Left() + no.Width()), Px(16), Px(1));
        const double leftMargin = yes.Left();
        const double rightMargin = box.Width() - (cancel.Left() + cancel.Width());
        EXPECT_NEAR(leftMargin, rightMargin, Px(1));
        Release(box, 1);
    });
    // Label 1 was released, so the call returns No, which is 2.
    EXPECT_EQ(session::ShowMessageText("Save the session?", 11), session::MsgNo);
}

TEST_F(MessageBoxWindow, RowWiderThanTheTextSetsTheWidthAndStartsEightPixelsIn) {
    WhileWaiting([&](FrmMessage& box) {
        // Mask 31 shows all five labels, so the row is wider than the single "?".
        const int row = box.AnswerRowWidth();
        ASSERT_GT(row, box.labMessage.Width());
        EXPECT_NEAR(box.Width(), Px(16) + row, Px(1));
        EXPECT_NEAR(box.labA(0).Left(), Px(8), Px(1));
        const platform::Label& help = box.labA(4);
        EXPECT_NEAR(help.Left() + help.Width(), box.Width() - Px(8), Px(1));
        Release(box, 4);
    });
    // Label 4 answers 16, which is MsgHelp.
    EXPECT_EQ(session::ShowMessageText("?", 31), session::MsgHelp);
}

// Each label answers its own value; one click goes through the window as a
// real pointer would.
TEST_F(MessageBoxWindow, EachAnswerLabelReturnsItsValue) {
    struct Case {
        int mask, index, expected;
    };
    // Label i answers 2 to the power i: label 0 gives 1 and label 3 gives 8 under mask 11, label 2
    // gives 4 under mask 12 (4+8), and label 4 gives 16 under mask 20 (4+16).
    for (const Case c : {Case{11, 0, 1}, Case{11, 3, 8}, Case{12, 2, 4}, Case{12, 3, 8}, Case{20, 4, 16}, Case{3, 1, 2}}) {
        WhileWaiting([&](FrmMessage& box) { Release(box, c.index); });
        EXPECT_EQ(session::ShowMessageText("Which?", c.mask), c.expected) << c.mask << " " << c.index;
    }

    WhileWaiting([&](FrmMessage& box) {
        QWidget* cancel = box.labA(3).widget();
        const QPoint mid = cancel->rect().center();
        formstest::Move(cancel, mid);
        // Moving the pointer onto the label turns its text white before the press.
        EXPECT_EQ(box.labA(3).ForeColor(), 0xFFFFFFu);  // hover mark
        formstest::Press(cancel, mid);
        formstest::Release(cancel, mid);
    });
    EXPECT_EQ(session::ShowMessageText("Really?", 11), session::MsgCancel);
}

TEST_F(MessageBoxWindow, BoxShownWhileAnotherWaitsGetsItsOwnAnswer) {
    int inner = 0;
    WhileWaiting([&](FrmMessage& outer) {
        FrmMessage* outerBox = &outer;
        // An event handler asks its own question while the first one waits.
        WhileWaiting([&, outerBox](FrmMessage& box) {
            // The inner call opens its own window and waits inside the outer box's event callback,
            // so two boxes are open at once.
            EXPECT_NE(&box, outerBox);
            EXPECT_EQ(session::OpenMessageWindows().size(), 2u);
            Release(box, 2);
        });
        inner = session::ShowMessageText("Notice", session::MsgOk);
        // The first box still waits for its own answer.
        ASSERT_EQ(session::OpenMessageWindows().size(), 1u);
        EXPECT_EQ(session::OpenMessageWindows()[0], outerBox);
        // -1 marks a box that has no answer yet; the inner answer must not reach the outer box.
        EXPECT_EQ(outerBox->MessageAnswer, -1);
        Release(*outerBox, 1);
    });
    const int outerAnswer = session::ShowMessageText("Save first?", 11);
    EXPECT_EQ(inner, session::MsgOk);
    EXPECT_EQ(outerAnswer, session::MsgNo);
}

TEST_F(MessageBoxWindow, OuterAnswerGivenFirstWaitsForTheInnerBoxToFinish) {
    int inner = 0;
    WhileWaiting([&](FrmMessage& outer) {
        FrmMessage* outerBox = &outer;
        WhileWaiting([&, outerBox](FrmMessage& box) {
            // Cancel (8) is given to the outer box first. Its call can return only after the inner
            // wait, which runs inside it, has finished, and each box keeps its own answer.
            Release(*outerBox, 3);  // the first box is answered while the second waits
            EXPECT_EQ(box.MessageAnswer, -1);
            Release(box, 0);
        });
        inner = session::ShowMessageText("Overwrite?", 3);
    });
    EXPECT_EQ(session::ShowMessageText("Save first?", 11), session::MsgCancel);
    EXPECT_EQ(inner, session::MsgYes);
}

TEST_F(MessageBoxWindow, MaskZeroReturnsMinusOneAtOnceAndLeavesNoWindow) {
    // Mask 0 returns -1 before any window or answerer is used: the answerer set below would return
    // 4, yet the result is still -1.
    EXPECT_EQ(session::ShowMessageText("Nothing to answer", 0), -1);
    EXPECT_TRUE(session::OpenMessageWindows().empty());
    session::SetMessageAnswerer([](int, const std::string&, int) { return 4; });
    EXPECT_EQ(session::ShowMessage(263, 0), -1);
}

TEST_F(MessageBoxWindow, BoxClosedWithoutAnAnswerReturnsCancelElseNoElseOk) {
    struct Case {
        int mask, expected;
    };
    // A box closed without an answer returns Cancel (8) if the mask holds it, else No (2) if the
    // mask holds it, else OK (4). So a Help-only mask of 16 still gives 4.
    for (const Case c : {Case{11, 8}, Case{12, 8}, Case{3, 2}, Case{4, 4}, Case{16, 4}}) {
        WhileWaiting([](FrmMessage& box) { box.close(); });  // the window manager's close
        EXPECT_EQ(session::ShowMessageText("Closed", c.mask), c.expected) << c.mask;
    }
}

TEST_F(MessageBoxWindow, OpeningABoxClosesTheDropDownMenus) {
    frmFileMenu().Show();
    ASSERT_TRUE(frmFileMenu().Visible());
    bool hidden = false;
    WhileWaiting([&](FrmMessage& box) {
        // The box's pop-up timer closes the menus once it runs.
        hidden = fixtures::StepTimersUntil([] { return !frmFileMenu().Visible(); });
        Release(box, 2);
    });
    session::ShowMessageText("Notice", session::MsgOk);
    EXPECT_TRUE(hidden);
    frmFileMenuSlot().Unload();
}

TEST_F(MessageBoxWindow, NumberedMessageShowsTheCurrentLanguagesText) {
    Session.LanguageIndex = 1;
    // Numbered texts are looked up under the current language index. The recorded message keeps
    // both the number and the text it resolved to.
    Session.LangText.set(1, 285, "Die Datei ist nicht lesbar");
    WhileWaiting([](FrmMessage& box) {
        EXPECT_EQ(box.labMessage.Caption(), "Die Datei ist nicht lesbar");
        Release(box, 2);
    });
    session::ShowMessage(285, session::MsgOk);
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].textNumber, 285);
    EXPECT_EQ(session::RecordedMessages()[0].text, "Die Datei ist nicht lesbar");
}

TEST_F(MessageBoxWindow, AnswererStandsInForTheWindowAndSeesEveryCall) {
    std::vector<int> seen;
    session::SetMessageAnswerer([&](int n, const std::string& text, int buttons) {
        seen.push_back(n);
        EXPECT_TRUE(session::OpenMessageWindows().empty());
        // Literal texts reach the answerer as number 0. With mask 3 the answer is 3 & MsgNo, which
        // is 2.
        return n == 0 ? (text == "literal" ? buttons & session::MsgNo : 0) : session::MsgYes;
    });
    EXPECT_EQ(session::ShowMessage(263, 11), session::MsgYes);
    EXPECT_EQ(session::ShowMessageText("literal", 3), session::MsgNo);
    EXPECT_EQ(seen, (std::vector<int>{263, 0}));
    ASSERT_EQ(session::RecordedMessages().size(), 2u);
    // The answerer replaces only the window: each call is still recorded along with its button
    // mask.
    EXPECT_EQ(session::RecordedMessages()[1].buttons, 3);
    // Removing the answerer lets the tests that follow show real windows.
    session::SetMessageAnswerer({});
}

}  // namespace
