// Event loop, timers, file dialogs, help viewer and tooltips.
#include <gtest/gtest.h>

#include "fixtures/close_request.h"
#include "fixtures/scripted_dialogs.h"
#include "fixtures/wait.h"
#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/helpviewer.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/timer.h"
#include "platform/forms/tooltip.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>
#include <random>

using namespace platform;
using namespace formstest;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    void TearDown() override { SetFileDialogProvider(nullptr); }
};

// Runs events until the predicate holds, in short nested loops as a modal
// wait runs them; no bound of its own, as fixtures::WaitFor.
bool RunUntil(const std::function<bool()>& done) {
    while (!done()) {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

TEST_F(ServicesTest, ANestedWaitEndsWhenAnEventFinishesIt) {
    // A real Qt timer answers: the nested loop is the event loop itself,
    // which a stepped clock would leave waiting. Three ticks of 10 ms.
    NestedWait wait;
    Timer answer;
    answer.SetInterval(10);
    int ticks = 0;
    answer.Tick = [&] {
        if (++ticks == 3) wait.Finish();
    };
    wait.Wait();
    EXPECT_TRUE(wait.Finished());
    EXPECT_EQ(ticks, 3);

    NestedWait already;
    already.Finish();
    already.Wait();  // returns at once
    EXPECT_TRUE(already.Finished());
}

TEST_F(ServicesTest, ATimerTickDoesNotNestWhileItYields) {
    // On Qt's timers, the time the program itself runs on (the stepped
    // clock's side of the rule: test_timer_clock.cpp). Three ticks that
    // yield 15 ms each.
    Timer t;
    t.SetInterval(1);
    int depth = 0, deepest = 0, ticks = 0;
    t.Tick = [&] {
        ++ticks;
        ++depth;
        deepest = std::max(deepest, depth);
        // A tick that yields longer than its interval, so that the timer
        // comes due again while it runs.
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 15) DoEvents();
        --depth;
        if (ticks == 3) t.SetEnabled(false);
    };
    ASSERT_TRUE(RunUntil([&] { return !t.Enabled(); }));
    EXPECT_EQ(deepest, 1);

    // Interval 0 never fires; enabling again restarts.
    Timer idle;
    int idleTicks = 0;
    idle.Tick = [&] { ++idleTicks; };
    EXPECT_FALSE(idle.Running());
    idle.SetInterval(5);
    EXPECT_TRUE(idle.Running());
    idle.SetInterval(0);
    EXPECT_FALSE(idle.Running());
    EXPECT_THROW(idle.SetInterval(-1), Error);
}

TEST_F(ServicesTest, AReentryGuardRefusesANestedCall) {
    bool busy = false;
    int ran = 0, refused = 0;
    std::function<void(int)> routine = [&](int depth) {
        ReentryGuard guard(busy);
        if (!guard) {
            ++refused;
            return;
        }
        ++ran;
        if (depth < 3) routine(depth + 1);
    };
    routine(0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(busy);
}

TEST_F(ServicesTest, ScriptedOpenAndSaveDialogs) {
    auto script = std::make_shared<fixtures::ScriptedFileDialogs>();
    SetFileDialogProvider(script);
    script->Answer("/data/Sessions/one.zrd");
    script->Answer("/data/Sessions/two", 2);
    script->Answer("/data/Sessions/three.bin", 1);

    CommonDialog dlg;
    dlg.Filter = "Cortaviq channel data (*.zri)|*.zri|Cortaviq demo (*.zrd)|*.zrd";
    dlg.InitDir = "C:\\Sessions\\";
    dlg.ShowOpen();
    EXPECT_EQ(dlg.FileName, "/data/Sessions/one.zrd");
    ASSERT_EQ(script->Requests().size(), 1u);
    const FileDialogRequest& r = script->Requests()[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.initDir, "C:\\Sessions\\");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[1].description, "Cortaviq demo (*.zrd)");
    EXPECT_EQ(r.filters[1].patterns, std::vector<std::string>{"*.zrd"});

    dlg.ShowSave();  // a name without extension takes the chosen filter's
    EXPECT_EQ(dlg.FileName, "/data/Sessions/two.zrd");
    EXPECT_EQ(dlg.FilterIndex, 2);
    dlg.ShowSave();
    EXPECT_EQ(dlg.FileName, "/data/Sessions/three.bin");

    dlg.FileName = "";
    try {
        dlg.ShowOpen();  // nothing queued: cancelled
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrCancelled);
    }
    EXPECT_EQ(dlg.FileName, "");
    script->Cancel();
    EXPECT_THROW(dlg.ShowSave(), Error);

    for (const char* bad : {"only a description", "a|*.x|b", "a|"}) {
        dlg.Filter = bad;
        try {
            dlg.ShowOpen();
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), ErrInvalidValue) << bad;
        }
    }
    EXPECT_EQ(DefaultSuffixOf({"x", {"*.zrc"}}), "zrc");
    EXPECT_EQ(DefaultSuffixOf({"x", {"*.*"}}), "");
}

class HelpViewerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        root = dir.path() + "/prog";
        QDir().mkpath(root + "/UserGuide");
        write(root + "/UserGuide/index.htm",
              "<html><body><p>Guide</p><a href=\"http://example.com/x.htm\">web</a>"
              "<a href=\"other.htm#part\">other</a><a href=\"../../outside.htm\">out</a>"
              "<p style=\"margin-top:2000px\"><a name=\"sec2\">Section two</a></p>"
              "<script>document.write('scripted')</script></body></html>");
        write(root + "/UserGuide/other.htm", "<html><body><a name=\"part\">Other page</a></body></html>");
        write(dir.path() + "/outside.htm", "<html><body>Outside</body></html>");
        viewer = std::make_unique<HelpViewer>(nullptr);
        viewer->resize(400, 300);
        viewer->SetHelpRoot(root.toStdString());
    }
    static void write(const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<HelpViewer> viewer;
};

TEST_F(HelpViewerTest, ShowsALocalPageAtItsAnchorAndFollowsOnlyLocalHelpLinks) {
    const std::string page = root.toStdString() + "\\UserGuide\\index.htm";
    ASSERT_TRUE(viewer->Navigate(page + "#sec2"));
    EXPECT_EQ(viewer->CurrentAnchor(), "sec2");
    EXPECT_TRUE(viewer->toPlainText().contains("Guide"));
    EXPECT_FALSE(viewer->toPlainText().contains("scripted"));
    const std::string shown = viewer->CurrentPage();

    emit viewer->anchorClicked(QUrl("http://example.com/x.htm"));
    EXPECT_EQ(viewer->CurrentPage(), shown);
    emit viewer->anchorClicked(QUrl("../../outside.htm"));
    EXPECT_EQ(viewer->CurrentPage(), shown);
    EXPECT_TRUE(viewer->loadResource(QTextDocument::HtmlResource, QUrl("http://example.com/x.htm")).isNull());

    emit viewer->anchorClicked(QUrl("other.htm#part"));
    EXPECT_NE(viewer->CurrentPage(), shown);
    EXPECT_TRUE(viewer->toPlainText().contains("Other page"));
    EXPECT_EQ(viewer->CurrentAnchor(), "part");
}

TEST_F(HelpViewerTest, AMissingOrForeignPageShowsANotice) {
    EXPECT_FALSE(viewer->Navigate(root.toStdString() + "/UserGuide/missing.htm"));
    EXPECT_TRUE(viewer->toPlainText().contains("cannot be shown"));
    EXPECT_EQ(viewer->CurrentPage(), "");
    // Paths are case-sensitive: "userguide" is another folder.
    EXPECT_FALSE(viewer->Navigate(root.toStdString() + "/userguide/index.htm"));
    EXPECT_FALSE(viewer->Navigate((dir.path() + "/outside.htm").toStdString()));
}

// A page's pictures take at most the budget decoded, all together: the one
// that would pass it shows as the blank dot of a refused picture, a small one
// after it still shows, and the next page counts afresh.
TEST_F(HelpViewerTest, APagesPicturesTogetherStayWithinTheirBudget) {
    // Each large picture takes a little over a third of the budget decoded.
    constexpr int kSide = 2400;
    ASSERT_LE(2 * qint64{kSide} * kSide * 4, HelpViewer::kPictureBudgetBytes);
    ASSERT_GT(3 * qint64{kSide} * kSide * 4, HelpViewer::kPictureBudgetBytes);
    QImage large(kSide, kSide, QImage::Format_Grayscale8);
    large.fill(0x80);
    for (const char* name : {"big1.png", "big2.png", "big3.png"}) ASSERT_TRUE(large.save(root + "/UserGuide/" + name));
    QImage small(10, 10, QImage::Format_Grayscale8);
    small.fill(0x40);
    ASSERT_TRUE(small.save(root + "/UserGuide/small.png"));
    write(root + "/UserGuide/pictures.htm",
          "<html><body><img src=\"big1.png\"><img src=\"big2.png\"><img src=\"big3.png\">"
          "<img src=\"small.png\"></body></html>");
    write(root + "/UserGuide/third.htm", "<html><body><img src=\"big3.png\"></body></html>");
    // The size the page holds for a picture, from whatever form it holds it in.
    const auto shownSize = [this](const char* name) {
        const QVariant held = viewer->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(name)));
        if (held.userType() == QMetaType::QPixmap) return held.value<QPixmap>().size();
        if (held.userType() == QMetaType::QImage) return held.value<QImage>().size();
        return QImage::fromData(held.toByteArray()).size();
    };

    ASSERT_TRUE(viewer->Navigate(root.toStdString() + "/UserGuide/pictures.htm"));
    (void)viewer->grab();  // lays the page out, pictures and all
    EXPECT_EQ(shownSize("big1.png"), QSize(kSide, kSide));
    EXPECT_EQ(shownSize("big2.png"), QSize(kSide, kSide));
    EXPECT_EQ(shownSize("big3.png"), QSize(1, 1));
    EXPECT_EQ(shownSize("small.png"), QSize(10, 10));

    emit viewer->anchorClicked(QUrl("third.htm"));
    (void)viewer->grab();
    EXPECT_TRUE(viewer->CurrentPage().ends_with("third.htm"));
    EXPECT_EQ(shownSize("big3.png"), QSize(kSide, kSide));
}

// Pictures that do not decode, each nearly as large as a help file may be:
// what the page keeps of them stays within the budget all together, the
// ones no reader knows shown blank at once and the ones whose header alone
// reads charged their bytes.
TEST_F(HelpViewerTest, PicturesThatDoNotDecodeStayWithinTheBudget) {
    constexpr qsizetype kFileBytes = qsizetype{12} << 20;
    constexpr int kPictures = 6;  // together past the budget
    ASSERT_GT(kPictures * qint64{kFileBytes}, HelpViewer::kPictureBudgetBytes);
    // A PNG signature and the header of a 1 x 1 picture, then no picture.
    QImage dot(1, 1, QImage::Format_Grayscale8);
    dot.fill(0);
    QByteArray header;
    {
        QBuffer b(&header);
        ASSERT_TRUE(b.open(QIODevice::WriteOnly));
        ASSERT_TRUE(dot.save(&b, "PNG"));
    }
    header.truncate(33);
    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
    };
    const Case cases[] = {
        {"zeros", [] { return QByteArray(kFileBytes, '\0'); }},
        {"random bytes",
         [] {
             QByteArray b(kFileBytes, '\0');
             std::mt19937 random(59);
             for (char& c : b) c = static_cast<char>(random());
             return b;
         }},
        {"a header and no picture", [&header] { return header + QByteArray(kFileBytes - header.size(), '\x5A'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names of their own, so that nothing is taken from an earlier page.
        const QString prefix = QString::number(&c - cases);
        QString page = QStringLiteral("<html><body>");
        const QByteArray bytes = c.bytes();
        for (int i = 0; i < kPictures; ++i) {
            const QString name = prefix + QStringLiteral("odd%1.png").arg(i);
            QFile f(root + "/UserGuide/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(bytes), bytes.size());
            page += QStringLiteral("<img src=\"%1\">").arg(name);
        }
        write(root + "/UserGuide/odd.htm", (page + QStringLiteral("</body></html>")).toUtf8().constData());
        ASSERT_TRUE(viewer->Navigate(root.toStdString() + "/UserGuide/odd.htm"));
        (void)viewer->grab();
        qint64 held = 0;
        for (int i = 0; i < kPictures; ++i) {
            const QVariant v =
                viewer->document()->resource(QTextDocument::ImageResource, QUrl(prefix + QStringLiteral("odd%1.png").arg(i)));
            if (v.userType() == QMetaType::QByteArray) held += v.toByteArray().size();
            if (v.userType() == QMetaType::QImage) held += v.value<QImage>().sizeInBytes();
            if (v.userType() == QMetaType::QPixmap) held += qint64{v.value<QPixmap>().width()} * v.value<QPixmap>().height() * 4;
        }
        EXPECT_LE(held, HelpViewer::kPictureBudgetBytes);
    }
}

TEST_F(ServicesTest, TooltipRegistryFollowsTheClassicRules) {
    ToolTip tip;
    QWidget owner;
    Label a(&owner), b(&owner);
    EXPECT_FALSE(tip.AddTool(&a, "x"));  // no window yet
    EXPECT_EQ(tip.MaxTipWidth(), 0);
    ASSERT_TRUE(tip.Create(&owner));

    tip.SetToolText(&a, "never added");
    EXPECT_EQ(tip.ToolText(&a), "");
    EXPECT_FALSE(tip.HasToolTip(&a));
    EXPECT_TRUE(tip.AddTool(&a, "first"));
    EXPECT_FALSE(tip.AddTool(&a, "again"));
    EXPECT_EQ(tip.ToolCount(), 1);

    tip.SetToolTipHeader("Head");
    EXPECT_TRUE(tip.ToolTipHeaderShow());
    EXPECT_EQ(tip.ToolText(&a), "first");  // set before the header
    tip.SetToolText(&a, "second");
    EXPECT_EQ(tip.ToolText(&a), "Head\r\nsecond");
    EXPECT_TRUE(tip.AddTool(&b, "bee"));
    EXPECT_EQ(tip.ToolText(&b), "Head\r\nbee");
    tip.SetToolText(&b, "");
    EXPECT_FALSE(tip.HasToolTip(&b));

    tip.SetMaxTipWidth(250);
    EXPECT_EQ(tip.MaxTipWidth(), 250);
    tip.SetMaxTipWidth(0);
    EXPECT_EQ(tip.MaxTipWidth(), 65535);
    tip.SetMargin(1, 4);
    EXPECT_EQ(tip.Margin(1), 4);
    EXPECT_EQ(tip.Margin(5), 0);
    tip.SetDelayTime(TipDelayAutomatic, 300);
    EXPECT_EQ(tip.DelayTime(TipDelayAutoPop), 3000);
    EXPECT_EQ(tip.DelayTime(TipDelayReshow), 60);
    EXPECT_EQ(tip.DelayTime(TipDelayInitial | 4), 300);
}

TEST_F(ServicesTest, ATipShowsAfterItsDelayWrapsAtTheMaximumWidthAndPops) {
    ToolTip tip;
    Form owner;
    owner.Move(0, 0, 6000, 3000);
    PictureBox pic(&owner);
    pic.setGeometry(0, 0, 100, 100);
    owner.Show();
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetMaxTipWidth(120);
    tip.SetDelayTime(TipDelayInitial, 10);
    tip.SetDelayTime(TipDelayAutoPop, 200);
    ASSERT_TRUE(tip.AddTool(&pic, "a tip text long enough to be wrapped at one hundred and twenty pixels"));

    Move(&pic, {10, 10});
    ASSERT_TRUE(RunUntil([&] { return tip.ShownTool() == &pic; }));
    EXPECT_TRUE(tip.TipWindow()->isVisible());
    EXPECT_LE(tip.TipWindow()->width(), 120);
    EXPECT_GT(tip.TipWindow()->height(), 2 * QFontMetrics(tip.TipWindow()->font()).height());
    // A tip has no close: the window system's is refused.
    fixtures::CloseRequest(*tip.TipWindow());
    EXPECT_TRUE(tip.TipWindow()->isVisible());
    EXPECT_EQ(tip.ShownTool(), &pic);
    ASSERT_TRUE(RunUntil([&] { return tip.ShownTool() == nullptr; }));
    EXPECT_FALSE(tip.TipWindow()->isVisible());

    Move(&pic, {11, 11});
    ASSERT_TRUE(RunUntil([&] { return tip.ShownTool() == &pic; }));
    Press(&pic, {11, 11});  // a press hides the tip at once
    EXPECT_FALSE(tip.TipWindow()->isVisible());
    Release(&pic, {11, 11});
}

// The start-up reveals the panels under a pointer the user never moved: the
// Enter that brings must not arm a tip, and a tip armed by a move shows only
// where the pointer still rests on its control when the delay runs out.
TEST_F(ServicesTest, ATipWaitsForThePointersOwnMoveAndShowsOnlyWhereItStillRests) {
    ToolTip tip;
    Form owner;
    owner.Move(0, 0, 6000, 3000);
    PictureBox pic(&owner);
    pic.setGeometry(0, 0, 100, 100);
    owner.Show();
    ASSERT_TRUE(tip.Create(&owner));
    tip.SetDelayTime(TipDelayInitial, 10);
    ASSERT_TRUE(tip.AddTool(&pic, "Channel A - History"));

    // The crossing into the window, as a window shown under the resting
    // pointer gets it, delivered through the window to the control below.
    QWindow* window = owner.windowHandle();
    const QPoint global = pic.mapToGlobal(QPoint(10, 10));
    const QPointF local = window->mapFromGlobal(QPointF(global));
    QEnterEvent enter(local, local, QPointF(global));
    QCoreApplication::sendEvent(window, &enter);
    ASSERT_TRUE(RunUntil([&] { return pic.underMouse(); })) << "the crossing did not reach the control";
    EXPECT_EQ(tip.ArmedTool(), nullptr) << "an Enter without a move armed the tip";

    // Moved onto, then laid out away from under the pointer before the delay ran out.
    Move(&pic, {10, 10});
    ASSERT_EQ(tip.ArmedTool(), &pic);
    pic.move(200, 0);
    ASSERT_TRUE(RunUntil([&] { return tip.ArmedTool() == nullptr; }));
    EXPECT_EQ(tip.ShownTool(), nullptr);
    EXPECT_FALSE(tip.TipWindow()->isVisible()) << "a tip showed where its control no longer is";

    // Where the pointer rests on it, it shows.
    Move(&pic, {10, 10});
    ASSERT_TRUE(RunUntil([&] { return tip.ShownTool() == &pic; }));
    EXPECT_TRUE(tip.TipWindow()->isVisible());
}

}  // namespace
