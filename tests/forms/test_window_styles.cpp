// Window styles that must hold without help from the desktop: the drag
// outline as a ring where no compositor runs, passive forms that are not
// raised or activated again, top-most changed on a shown form in place.
#include <gtest/gtest.h>

#include "forms_env.h"
#include "platform/forms/form.h"
#include "platform/forms/screen_area.h"

#include <QWindow>

#include <map>
#include <memory>

using namespace platform;
using namespace formstest;

namespace {

// Counts the events a form gets of each type.
class EventCount : public QObject {
public:
    explicit EventCount(QObject* watched) { watched->installEventFilter(this); }
    std::map<QEvent::Type, int> seen;
    bool eventFilter(QObject*, QEvent* e) override {
        ++seen[e->type()];
        return false;
    }
    int operator[](QEvent::Type t) { return seen[t]; }
};

class WindowStylesTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    void TearDown() override {
        SetDesktopOverride(std::nullopt, std::nullopt);
        FlushDeletes();
    }
};

TEST_F(WindowStylesTest, TheTranslucentOutlineIsARingWhereNoCompositorRuns) {
    SetDesktopOverride(false, std::nullopt);
    Form outline;
    outline.setGeometry(100, 100, 200, 120);
    outline.SetAlpha(50);
    outline.SetRingFallback(20);
    outline.Show();
    EXPECT_TRUE(outline.ShowsAsRing());
    struct Probe {
        QPoint at;
        bool covered;
    };
    auto check = [&](std::initializer_list<Probe> probes) {
        for (const Probe& p : probes) EXPECT_EQ(outline.mask().contains(p.at), p.covered) << p.at.x() << "," << p.at.y();
    };
    check({{{0, 0}, true}, {{19, 60}, true}, {{20, 60}, false}, {{100, 60}, false}, {{180, 60}, true}, {{100, 99}, false},
           {{100, 100}, true}, {{199, 119}, true}});
    EXPECT_TRUE(outline.Shape().isEmpty());  // the ring is no outline of the program's

    // The ring follows the drag rectangle.
    outline.setGeometry(100, 100, 400, 300);
    check({{{250, 150}, false}, {{390, 150}, true}, {{250, 290}, true}});

    // Opaque again, or a compositor that shows alpha: the whole form.
    outline.SetAlpha(255);
    EXPECT_FALSE(outline.ShowsAsRing());
    EXPECT_TRUE(outline.mask().isEmpty());
    SetDesktopOverride(true, std::nullopt);
    outline.SetAlpha(50);
    EXPECT_FALSE(outline.ShowsAsRing());
    EXPECT_TRUE(outline.mask().isEmpty());

    // A program outline stays and the ring is cut from it.
    SetDesktopOverride(false, std::nullopt);
    outline.SetShape(QRegion(0, 0, 200, 300));
    outline.SetAlpha(60);
    check({{{10, 150}, true}, {{390, 150}, false}, {{100, 150}, false}});
    EXPECT_EQ(outline.Shape(), QRegion(0, 0, 200, 300));
    EXPECT_THROW(outline.SetRingFallback(-1), Error);
}

TEST_F(WindowStylesTest, APassiveFormShowsWithoutActivationAndIsNotRaisedAgain) {
    Form main;
    main.setGeometry(0, 0, 300, 200);
    main.Show();
    Form menu;
    menu.SetPassive(true);
    menu.setGeometry(10, 10, 100, 50);
    EventCount events(&menu);
    for (int hover = 0; hover < 5; ++hover) menu.Show();  // the menu's Show at every hover move
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(events[QEvent::Show], 1);
    EXPECT_EQ(events[QEvent::ZOrderChange], 0);

    // A normal form comes to the front at each Show.
    EventCount mainEvents(&main);
    main.Show();
    main.Show();
    EXPECT_EQ(mainEvents[QEvent::ZOrderChange], 2);

    Form outline;
    EventCount outlineEvents(&outline);
    outline.ShowNoActivate();
    outline.ShowNoActivate();
    EXPECT_EQ(outlineEvents[QEvent::Show], 1);
    EXPECT_EQ(outlineEvents[QEvent::ZOrderChange], 0);
}

TEST_F(WindowStylesTest, TopMostChangesOnAShownFormInPlace) {
    // Both frames: the titled one too, whose flags Qt completes as it takes
    // them; hiding and showing it again under a window manager that is
    // still handling the first map can leave it off the screen.
    for (FormFrame frame : {FormFrame::None, FormFrame::FixedDialog}) {
        SCOPED_TRACE(static_cast<int>(frame));
        Form settings(frame);
        settings.setGeometry(120, 80, 300, 200);
        settings.Show();
        const WId native = settings.winId();
        EventCount events(&settings);
        // Asked again with no change, as every showing of a top-most window does.
        for (bool on : {true, true, false, true}) {
            settings.SetTopMost(on);
            EXPECT_EQ(settings.TopMost(), on);
            EXPECT_EQ(settings.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
            EXPECT_EQ(settings.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        }
        EXPECT_EQ(events[QEvent::Hide], 0);
        EXPECT_EQ(events[QEvent::Show], 0);
        EXPECT_EQ(events[QEvent::Move], 0);
        EXPECT_EQ(settings.winId(), native);
        EXPECT_EQ(settings.geometry(), QRect(120, 80, 300, 200));
        EXPECT_TRUE(settings.isVisible());
    }
}

}  // namespace

namespace {

// The menu bar's band of the screen, kept clear by the top-most forms.
class KeepOutTest : public WindowStylesTest {
protected:
    void SetUp() override {
        WindowStylesTest::SetUp();
        SetTopMostKeepOut([this] { return band; });
        // Room for every case: a form shown again is brought inside the
        // screen, and the offscreen one is only 800 x 600.
        platform::SetAvailableScreenAreaOverride(QRect(0, 0, 1280, 1024));
    }
    void TearDown() override {
        platform::SetAvailableScreenAreaOverride(std::nullopt);
        SetTopMostKeepOut(nullptr);
        WindowStylesTest::TearDown();
    }
    QRect band{100, 40, 600, 24};
};

TEST_F(KeepOutTest, ATopMostFormShownOverTheBandMovesBelowItAndOthersStayWhereTheyWere) {
    struct Case {
        const char* name;
        bool topMost, passive;
        FormBand formBand;
        QPoint at;
        QPoint shownAt;
    };
    const Case cases[] = {
        {"top-most over the band", true, false, FormBand::Plain, {300, 50}, {300, 64}},
        {"top-most across its top edge", true, false, FormBand::Plain, {650, 20}, {650, 64}},
        {"top-most beside it", true, false, FormBand::Plain, {701, 50}, {701, 50}},
        {"top-most below it", true, false, FormBand::Plain, {300, 64}, {300, 64}},
        {"a plain window", false, false, FormBand::Plain, {300, 50}, {300, 50}},
        {"a passive outline", true, true, FormBand::Plain, {300, 50}, {300, 50}},
        {"a drop-down", false, true, FormBand::DropDown, {300, 50}, {300, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form f;
        f.setGeometry(QRect(c.at, QSize(200, 100)));
        f.SetPassive(c.passive);
        f.SetBand(c.formBand);
        f.SetTopMost(c.topMost);
        f.Show();
        EXPECT_EQ(f.frameGeometry().topLeft(), c.shownAt);
    }
}

TEST_F(KeepOutTest, ShownTopMostFormsMoveBelowTheBandWhenItMovesOverThem) {
    Form report, plain;
    report.setGeometry(300, 200, 200, 100);
    report.SetTopMost(true);
    report.Show();
    plain.setGeometry(300, 200, 200, 100);
    plain.Show();
    band = QRect(0, 180, 800, 30);  // the menu bar, moved with the canvas
    KeepTopMostFormsClear();
    EXPECT_EQ(report.frameGeometry().topLeft(), QPoint(300, 210));
    EXPECT_EQ(plain.frameGeometry().topLeft(), QPoint(300, 200));
    // Made top-most while shown over it, a window moves too.
    plain.SetTopMost(true);
    EXPECT_EQ(plain.frameGeometry().topLeft(), QPoint(300, 210));
    // No band (the main window hidden): nothing moves.
    band = QRect();
    report.move(300, 190);
    KeepTopMostFormsClear();
    EXPECT_EQ(report.frameGeometry().topLeft(), QPoint(300, 190));
}

TEST_F(WindowStylesTest, AQuestionShowsWhileItsFormIsUpAndStandsForTheNewestTopMostWindow) {
    Form older, newer, outline, question;
    for (Form* f : {&older, &newer}) {
        f->SetTopMost(true);
        f->Show();
    }
    outline.SetPassive(true);
    outline.SetTopMost(true);
    outline.Show();
    EXPECT_EQ(FrontWindow(), &newer);
    EXPECT_EQ(FrontWindow(&newer), &older);
    older.ZOrder(0);
    EXPECT_EQ(FrontWindow(), &older);

    EXPECT_FALSE(QuestionShowing());
    question.SetBand(FormBand::Question);
    question.SetTopMost(true);
    question.Show();
    EXPECT_TRUE(QuestionShowing());
    EXPECT_EQ(FrontWindow(&question), &older);  // a question stands for no other
    question.Hide();
    EXPECT_FALSE(QuestionShowing());
}

}  // namespace
